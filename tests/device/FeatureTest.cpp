/*
 * Checks how a logger's feature bits travel as text: first the 64-character table that turns a
 * character into a byte and back, then CFeature, which finds four such characters in an identity
 * field and answers questions from their bits. The four characters stand just before a
 * 10-character serial, so their place is counted from the end of the text and moves with the
 * length of the model name. Most cases build the field with Identity, which itself uses the table,
 * so a broken table makes the CFeature tests fail as well.
 */
#include "device/codec/Feature.h"
#include "device/codec/FeatureChars.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A 30-byte identity field: model, four feature characters, 10-char serial.
std::string Identity(const std::string& model, BYTE spec0, BYTE spec1, BYTE spec2, BYTE spec3)
{
    // "Model" gives 5 + 4 + 10 = 19 characters and 11 zero bytes. The zeros mark the end of the
    // text, so a feature byte without a table character would cut it short.
    std::string text = model;
    text += FeatureByteToChar(spec0);
    text += FeatureByteToChar(spec1);
    text += FeatureByteToChar(spec2);
    text += FeatureByteToChar(spec3);
    text += "SN12345678";
    text.resize(30, '\0');
    return text;
}

} // namespace

TEST(FeatureChars, TableGivesTheDocumentedBytes)
{
    ASSERT_EQ(std::strlen(kFeatureChars), 64u);
    for (int i = 0; i < 64; ++i) {
        // The low four index bits stay, bit 4 moves to bit 5 and bit 5 to bit 6, so bit 4 of the
        // byte is never set. Index 0x3A gives 0x0A + 0x20 + 0x40 = 0x6A, the value expected for
        // 'w' below.
        const BYTE expected = static_cast<BYTE>((i & 0x0F) | ((i & 0x10) << 1) | ((i & 0x20) << 1));
        EXPECT_EQ(FeatureCharToByte(kFeatureChars[i]), expected) << i;
        EXPECT_EQ(FeatureByteToChar(expected), kFeatureChars[i]) << i;
    }
    EXPECT_EQ(FeatureCharToByte('0'), 0x00);
    EXPECT_EQ(FeatureCharToByte('F'), 0x0F);
    EXPECT_EQ(FeatureCharToByte('G'), 0x20);
    EXPECT_EQ(FeatureCharToByte('W'), 0x40);
    EXPECT_EQ(FeatureCharToByte('w'), 0x6A);
    EXPECT_EQ(FeatureCharToByte('_'), 0x6F);
}

TEST(FeatureChars, OutsideTheTable)
{
    // An unknown character gives the same 0 as '0', so a caller cannot tell them apart. '\xC8' is
    // negative where char is signed, which a lookup has to cope with.
    for (char c : {' ', '\0', '.', '+', '\x7F', '\xC8'})
        EXPECT_EQ(FeatureCharToByte(c), 0) << int(c);
    // Neither byte can come out of the table, since bits 4 and 7 are not set in any entry.
    EXPECT_EQ(FeatureByteToChar(0x10), 0);
    EXPECT_EQ(FeatureByteToChar(0x80), 0);
}

TEST(Feature, AllZeroMeansAlarmOnly)
{
    CFeature f;
    f.DecodeText(Identity("Model", 0, 0, 0, 0).data());
    // The alarm bit is inverted: set, it means that there is no alarm. A logger with no feature
    // bits therefore still has one.
    EXPECT_TRUE(f.HasAlarm());
    EXPECT_FALSE(f.IsProtocol20());
    EXPECT_FALSE(f.HasDisplay());
    EXPECT_FALSE(f.HasManualStart());
    EXPECT_FALSE(f.HasClock());
    EXPECT_FALSE(f.HasHalfMemoryUnit());
    EXPECT_FALSE(f.IsSMSEnabled());
    EXPECT_FALSE(f.IsBatteryTypeA());
    EXPECT_FALSE(f.HasPowerChannel());
    EXPECT_FALSE(f.HasMinInterval());
    EXPECT_FALSE(f.HasRechargeableBattery());
}

TEST(Feature, EachBitReachesItsAccessor)
{
    using Accessor = BOOL (CFeature::*)() const;
    struct Case {
        const char* name;
        int index;
        BYTE bit;
        Accessor accessor;
        // What the accessor returns with the bit set; false just for the inverted alarm bit.
        bool whenSet;
    } cases[] = {
        {"gen2", 3, 0x01, &CFeature::IsProtocol20, true},
        {"display", 3, 0x02, &CFeature::HasDisplay, true},
        {"start key", 3, 0x04, &CFeature::HasManualStart, true},
        {"clock", 3, 0x08, &CFeature::HasClock, true},
        {"no alarm", 3, 0x20, &CFeature::HasAlarm, false},
        {"sms", 3, 0x40, &CFeature::IsSMSEnabled, true},
        {"battery A", 2, 0x01, &CFeature::IsBatteryTypeA, true},
        {"power", 2, 0x02, &CFeature::HasPowerChannel, true},
        {"min interval", 2, 0x04, &CFeature::HasMinInterval, true},
        {"rechargeable", 2, 0x08, &CFeature::HasRechargeableBattery, true},
    };
    for (const Case& c : cases) {
        BYTE spec[4] = {};
        spec[c.index] = c.bit;
        CFeature f;
        f.DecodeText(Identity("TL-20", spec[0], spec[1], spec[2], spec[3]).data());
        EXPECT_EQ(f.spec[c.index], c.bit) << c.name;
        // BOOL is an integer, so comparing with FALSE also accepts an accessor that returns the
        // masked bit, such as 0x40, instead of 1.
        EXPECT_EQ((f.*c.accessor)() != FALSE, c.whenSet) << c.name;
        // The neighbouring byte stays clear: positions are not shifted.
        EXPECT_EQ(f.spec[c.index == 3 ? 2 : 3], 0) << c.name;
    }
}

TEST(Feature, HalfMemoryUnitBit)
{
    CFeature f;
    // Set directly because no table character carries bit 0x10, so this feature cannot arrive
    // through the text.
    f.spec[3] = 0x10;
    EXPECT_TRUE(f.HasHalfMemoryUnit());
}

TEST(Feature, SpecZeroAndOneComeFromTheFirstTwoCharacters)
{
    CFeature f;
    f.DecodeText(Identity("AB", 0x05, 0x0A, 0, 0).data());
    EXPECT_EQ(f.spec[0], 0x05);
    EXPECT_EQ(f.spec[1], 0x0A);
}

TEST(Feature, ExactlyFourteenCharacters)
{
    char text[30] = {};
    // The shortest text that decodes: four feature characters and the serial, with an empty model
    // name.
    std::memcpy(text, "19G0SN12345678", 14); // features '1','9','G','0'
    CFeature f;
    f.DecodeText(text);
    EXPECT_EQ(f.spec[0], 0x01);
    EXPECT_EQ(f.spec[1], 0x09);
    EXPECT_EQ(f.spec[2], 0x20);
    EXPECT_EQ(f.spec[3], 0x00);
}

TEST(Feature, ShortTextLeavesTheBytes)
{
    char text[30] = {};
    // One character short of 14, so there is no room for the features and the serial. The bytes
    // set beforehand have to survive this, and null pointers too.
    std::memcpy(text, "9999SN1234567", 13);
    CFeature f;
    f.spec[3] = 0x09;
    f.DecodeText(text);
    EXPECT_EQ(f.spec[3], 0x09);
    f.DecodeText(nullptr);
    f.Decode(nullptr);
    EXPECT_EQ(f.spec[3], 0x09);
}

TEST(Feature, ThirtiethCharacterIsIgnored)
{
    // A 15-character model, 4 feature characters, the serial, then a 30th byte.
    std::string text = "ModelNameFiftee";
    // 15 + 4 + 10 = 29 characters, the longest text that counts, which puts the features at offset
    // 15.
    text += "001";
    text += FeatureByteToChar(0x49);
    text += "SN12345678";
    text += 'W'; // counted, it would shift the feature characters by one
    ASSERT_EQ(text.size(), 30u);
    CFeature f;
    f.DecodeText(text.data());
    EXPECT_EQ(f.spec[3], 0x49);
    EXPECT_EQ(f.spec[2], 0x01);
}

TEST(Feature, DecodeReadsTheIdentityOfAPropertyBlock)
{
    BYTE block[32] = {};
    block[0] = 0x21;
    block[1] = 0x0F;
    // 0x49 is 0x40 + 0x08 + 0x01: SMS, clock and second generation. Bit 0x20 is clear, so the
    // alarm is present. The identity starts at offset 2 of the block.
    const std::string id = Identity("TL-40", 0, 0, 0x08, 0x49);
    std::memcpy(block + 2, id.data(), 30);
    CFeature f;
    f.Decode(block);
    EXPECT_TRUE(f.IsProtocol20());
    EXPECT_TRUE(f.HasClock());
    EXPECT_TRUE(f.IsSMSEnabled());
    EXPECT_TRUE(f.HasAlarm());
    EXPECT_TRUE(f.HasRechargeableBattery());
}
