// Settings files of the simulated logger and the feature characters.
#include <gtest/gtest.h>

#include "device/codec/FeatureChars.h"
#include "tools/simlogger/SimConfig.h"

namespace {

using simlogger::SimConfig;
using simlogger::SimMemory;

// The source folder is compiled in, so the tests find the example files from whatever folder they
// are started in.
std::string Example(const char* name)
{
    return std::string(QVARE_SOURCE_DIR) + "/tools/simlogger/examples/" + name;
}

TEST(SimFeatureTable, CharactersGiveTheirBytesAndBack)
{
    // A character's position here is its six-bit value, so the order of the string is part of the
    // test.
    const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
    for (int i = 0; i < 64; ++i) {
        // Bits 0 to 3 stay, bit 4 moves to bit 5 and bit 5 to bit 6, which leaves 0x10 and 0x80
        // unused. Example: 'z' is at 61 = 0x3D, which gives 0x0D | 0x20 | 0x40 = 0x6D.
        const uint8_t expected = static_cast<uint8_t>((i & 0x0F) | ((i & 0x10) << 1) | ((i & 0x20) << 1));
        EXPECT_EQ(FeatureCharToByte(chars[i]), expected) << chars[i];
        EXPECT_EQ(FeatureByteToChar(expected), chars[i]);
    }
    // Characters outside the table give 0, the same byte as '0', so a zero result alone does not
    // tell the two apart.
    EXPECT_EQ(FeatureCharToByte('*'), 0);
    EXPECT_EQ(FeatureCharToByte('\0'), 0);
    EXPECT_EQ(FeatureByteToChar(0x10), 0);  // the half-memory bit has no character
    EXPECT_EQ(FeatureByteToChar(0x80), 0);
}

TEST(SimConfigFiles, ExamplesLoad)
{
    const struct {
        const char* file;
        int generation;
        uint8_t mask;
        uint32_t records, baud;
    } cases[] = {{"gen2-4ch.ini", 2, 0x0F, 300, 115200},
                 {"gen1.ini", 1, 0x03, 120, 57600},
                 {"gen2-manual.ini", 2, 0x01, 15, 115200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SimMemory m;
        std::string error;
        ASSERT_TRUE(SimConfig::LoadFile(Example(c.file), &m, &error)) << error;
        EXPECT_EQ(m.generation, c.generation);
        EXPECT_EQ(m.channelMask, c.mask);
        EXPECT_EQ(m.recordCount, c.records);
        EXPECT_EQ(m.baud, c.baud);
        // The feature character next to the serial says the generation.
        const std::string id = m.IdentityText();
        // Must hold before the next line: size() is unsigned, and subtracting 11 from a shorter
        // text would wrap to a huge index.
        ASSERT_GE(id.size(), 14u);
        // Bit 0 of the feature byte is set for generation 2 and clear for generation 1.
        EXPECT_EQ(FeatureCharToByte(id[id.size() - 11]) & 1, c.generation == 2 ? 1 : 0);
    }
}

TEST(SimConfigFiles, KeysFillTheMemory)
{
    SimMemory m;
    std::string error;
    ASSERT_TRUE(SimConfig::LoadFile(Example("gen2-manual.ini"), &m, &error)) << error;
    EXPECT_EQ(m.firmware, 0x18);
    EXPECT_EQ(m.startMode, 1);
    EXPECT_EQ(m.stopMode, 0);
    EXPECT_EQ(m.running, 0);
    // Asserted because the next line indexes the third segment; that one ends at 15, the record
    // count ExamplesLoad expects of the same file.
    ASSERT_EQ(m.segments.size(), 3u);
    EXPECT_EQ(m.segments[2].endCount, 15u);
    EXPECT_FALSE(m.smsText);
    EXPECT_EQ(m.remoteAlarm[0], 0);
    EXPECT_EQ(m.remoteAlarm[2], 1);
    // Firmware 1.8: ranges in tenths whatever the decimals.
    EXPECT_EQ(m.channels[0].rangeHighRaw, 600);
    // In tenths, 600 stands for 60.0 and -200 for -20.0.
    EXPECT_EQ(m.channels[0].rangeLowRaw, -200);
    // features key clock sms noalarm + gen2: 0x01|0x04|0x08|0x20|0x40
    const std::string id = m.IdentityText();
    EXPECT_EQ(FeatureCharToByte(id[id.size() - 11]), 0x6D);

    // Loaded over the memory the first file filled, so the values below must come from this file
    // and not be left from the other.
    ASSERT_TRUE(SimConfig::LoadFile(Example("gen2-4ch.ini"), &m, &error)) << error;
    EXPECT_EQ(m.alarmMask, 0x05);
    EXPECT_EQ(m.channels[2].alarmHighRaw, 3050);  // 30.5 with two decimals at 2.1
    EXPECT_EQ(m.channels[0].alarmDelay, 600);
    EXPECT_EQ(m.remoteAlarm[39], 5);
    EXPECT_EQ(m.remoteAlarm[40], 0);
    EXPECT_EQ(m.remoteAlarm[41], 'A');
    // Compares the first 12 bytes, the length of the text; what follows them in the notes is not
    // checked.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.notes), 12), "Cold store 3");
    // The start lies 300 x 60 = 18000 seconds before the logger's clock, 300 being the file's
    // record count. The tolerance of 1 leaves room for the clock to move on between loading and
    // checking.
    EXPECT_NEAR(static_cast<double>(m.startTime), static_cast<double>(m.Clock() - 300 * 60), 1.0);
}

// Both stop modes end up as a duration in seconds: a count is multiplied by the interval, 100 x 60
// = 6000, and a stop time is taken relative to the start time, one hour = 3600.
TEST(SimConfigFiles, TimedStopAndCountGiveTheStopParameter)
{
    SimMemory m;
    std::string error;
    ASSERT_TRUE(SimConfig::LoadText("[record]\ninterval = 60\nstop_mode = count\nstop_count = 100\n",
                                    &m, &error)) << error;
    EXPECT_EQ(m.stopParam, 6000u);
    ASSERT_TRUE(SimConfig::LoadText("[record]\nstart_time = 2026-01-01 00:00:00\nstop_mode = timed\n"
                                    "stop_time = 2026-01-01 01:00:00\n", &m, &error)) << error;
    EXPECT_EQ(m.stopParam, 3600u);
}

TEST(SimConfigFiles, NotesUseTheLoggersCodePage)
{
    SimMemory m;
    std::string error;
    // The text is given as UTF-8, three bytes a character, and is stored with two bytes each. A
    // hex escape takes in all hex digits after it, so text added behind the last one may need a
    // separate literal.
    ASSERT_TRUE(SimConfig::LoadText("[notes]\nuser = \xE6\xB8\xA9\xE5\xBA\xA6\n", &m, &error)) << error;
    // U+6E29 U+5EA6 in code page 936
    EXPECT_EQ(m.notes[0], 0xCE);
    EXPECT_EQ(m.notes[1], 0xC2);
    EXPECT_EQ(m.notes[2], 0xB6);
    EXPECT_EQ(m.notes[3], 0xC8);
    // The zero after the four bytes shows where the converted text ends.
    EXPECT_EQ(m.notes[4], 0);
}

// Each expected text is a part of the message, so the wording around it may change freely. The
// halfmem case follows from the feature table, where bit 0x10 has no character, and 30 February
// checks that dates are held against the calendar and not just the pattern.
TEST(SimConfigFiles, MistakesAreReportedWithTheirLine)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[device]\ngeneration = 3\n", "line 2: [device] generation must be"},
        {"[device]\ncolour = red\n", "line 2: unknown key colour in [device]"},
        {"[channel9]\ntype = 1\n", "unknown section [channel9]"},
        {"key = 1\n", "line 1: expected key = value inside a section"},
        {"[record]\nstart_mode = later\n", "start_mode must be one of immediate, manual, timed"},
        {"[device]\nserial = 123\n", "10-character serial"},
        {"[device]\nfeatures = halfmem\n", "cannot be expressed"},
        {"[channel1]\nformat = 0x11\nrange_high = 1000000\n", "does not fit"},
        {"[remote_alarm]\nmode = sms\nnumbers = 1, 2, 3, 4\n", "up to three numbers"},
        {"[clock]\ntime = 2026-02-30 00:00:00\n", "time must be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, so neither settings nor a message from the case before can satisfy
        // the checks.
        SimMemory m;
        std::string error;
        EXPECT_FALSE(SimConfig::LoadText(c.text, &m, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
