// The simulated logger's own encoders against the drivers' shared decoders:
// what the logger writes is what the drivers read.
#include <gtest/gtest.h>

#include <cmath>

#include "device/codec/ValueCodec.h"
#include "tools/simlogger/SimCodec.h"
#include "tools/simlogger/SimMemory.h"

namespace {

// Encodes with the simulator, then decodes the same bytes with the driver's decoder and with the
// simulator's own, so a mistake shared by one pair still shows in the other.
TEST(SimCodecCross, SamplesDecodeToTheirValues)
{
    const struct {
        uint8_t format;
        double value;
        // Differs from value where the format loses something: 0x1C rounds 3.14159 to four
        // decimals, and 0x11 stops at 32767 tenths.
        double decoded;
    } cases[] = {
        {0x12, 123.45, 123.45}, {0x12, -123.45, -123.45}, {0x11, 25.3, 25.3},
        {0x08, -12, -12},       {0x19, -4000.5, -4000.5}, {0x1C, 3.14159, 3.1416},
        {0x81, 1.5e-3, 1.5e-3}, {0x20, 99, 0},            {0x11, 5000, 3276.7},  // saturates
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        uint8_t bytes[8] = {};
        // Asserted before encoding, since with unequal widths the two sides would not be reading
        // the same bytes.
        ASSERT_EQ(simlogger::SampleBytes(c.format), SampleWidth(c.format));
        simlogger::EncodeSample(c.format, c.value, bytes);
        EXPECT_NEAR(DecodeSample(c.format, bytes), c.decoded, 1e-4);
        EXPECT_NEAR(simlogger::DecodeSampleValue(c.format, bytes), c.decoded, 1e-4);
    }
}

TEST(SimCodecCross, RangeAndAlarmScalingMatchesTheReaders)
{
    const struct {
        int generation;
        uint8_t firmware, format;
    } cases[] = {{1, 0x12, 0x11}, {2, 0x15, 0x11}, {2, 0x18, 0x10}, {2, 0x18, 0x12},
                 {2, 0x21, 0x10}, {2, 0x21, 0x11}, {2, 0x21, 0x13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.generation << " " << int(c.firmware) << " " << int(c.format));
        simlogger::SimMemory m;
        m.generation = c.generation;
        m.firmware = c.firmware;
        const double range = 85;
        // Whole degrees are used where the low three format bits are zero on second-generation
        // firmware above 0x18: {2, 0x21, 0x10} takes 25, while {2, 0x18, 0x10} keeps 25.3.
        const double alarm = (c.format & 7) || c.firmware <= 0x18 || c.generation == 1 ? 25.3 : 25;
        const LONG rangeRaw = static_cast<LONG>(std::lround(range * m.RangeScale(c.format)));
        const LONG alarmRaw = static_cast<LONG>(std::lround(alarm * m.AlarmScale(c.format)));
        EXPECT_NEAR(ScaleRangeRead(rangeRaw, c.generation, c.firmware, c.format), range, 1e-3);
        EXPECT_NEAR(ScaleAlarmRead(alarmRaw, c.generation, c.firmware, c.format), alarm, 1e-3);
        // The write direction starts from a float, which cannot hold 25.3 exactly, so the product
        // is brought to an integer before it is compared with the raw value.
        EXPECT_EQ(ToIntegerTolerant(ScaleAlarmWrite(static_cast<float>(alarm), c.generation, c.firmware,
                                                    c.format)),
                  alarmRaw);
    }
}

TEST(SimCodecCross, ChecksumAndBcd)
{
    // 0x53 + 0x4F + 0x48 + 0x08 + 0xAA is 0x19C, and the low byte 0x9C is the checksum.
    const uint8_t stop[] = {0x53, 0x4F, 0x48, 0x00, 0x08, 0xAA, 0x00};
    EXPECT_EQ(simlogger::Sum8(stop, 7), 0x9C);
    EXPECT_EQ(CheckSum8(stop, 0, 6), 0x9C);
    for (int n : {0, 7, 45, 59, 99}) {
        EXPECT_EQ(simlogger::ToBcd(n), BinToBcd(n));
        EXPECT_EQ(simlogger::FromBcd(simlogger::ToBcd(n)), n);
    }
}

}  // namespace
