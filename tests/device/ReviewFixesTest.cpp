// Faults found on review of the device link, each pinned by its case.

#include "DriverRig.h"

#include "device/Fireware20.h"
#include "device/codec/ValueCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A second-generation driver whose raw blocks the test fills itself.
class Gen2Blocks : public CFireware20 {
public:
    void SetChannels(BYTE mask)
    {
        m_PropertyBlock[0] = 0x21;
        m_PropertyBlock[1] = mask;
        std::memcpy(m_PropertyBlock + 2, "QV-T4ABCD2026000001", 19);
    }
    void SetUnitByte(int place, BYTE unit)
    {
        m_ChannelBlocks[place][0] = 1;
        m_ChannelBlocks[place][1] = unit;
        m_ChannelBlocks[place][2] = 0x11;
    }
};

struct UnitCase {
    BYTE second;   // unit byte of the second channel; the first has unit 3
    BYTE expected; // its unit after parsing
};

class Gen2UnitByte : public ::testing::TestWithParam<UnitCase> {};

// Only a zero byte takes the unit of an earlier channel; other bits above
// the six unit bits leave the unit as the byte gives it.
TEST_P(Gen2UnitByte, InheritsOnlyWhenTheWholeByteIsZero)
{
    SettingsScope settings;
    Gen2Blocks driver;
    driver.SetChannels(0x03);
    driver.SetUnitByte(0, 3);
    driver.SetUnitByte(1, GetParam().second);
    auto* info = static_cast<CDeviceInfo2*>(driver.GetDeviceInfo());
    EXPECT_EQ(info->m_Channels2[0].bUnit, 3);
    EXPECT_EQ(info->m_Channels2[1].bUnit, GetParam().expected);
    EXPECT_EQ(info->m_Channels[1].bUnit, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gen2UnitByte,
                         ::testing::Values(UnitCase{0x00, 3}, UnitCase{0x05, 5}, UnitCase{0x45, 5},
                                           UnitCase{0x40, 0}, UnitCase{0xC0, 0}),
                         [](const ::testing::TestParamInfo<UnitCase>& p) {
                             return "Byte" + std::to_string(p.param.second);
                         });

} // namespace
