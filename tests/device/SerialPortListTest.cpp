/*
 * Checks how EnumerateComPorts merges ports named in environment variables with those of the
 * machine, and how KnownConverterModel names a USB converter from its ids. The fixture points two
 * entries at live pseudo-terminals and one at a path that does not exist, then the tests compare
 * numbers, names, paths and order. The variables are read at the call, so a test may change them
 * after SetUp.
 */
#include "device/SerialPortList.h"

#include "PtyPair.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

class EnvironmentPorts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(first.IsValid());
        ASSERT_TRUE(second.IsValid());
        // The entries are out of order and unevenly spaced on purpose: 40 has a description, 7 has
        // none and blanks around it, and 9 names a missing device.
        const std::string value = "40=" + first.SlavePath() + ";CH340 serial converter, 7 = " +
                                  second.SlavePath() + " , 9=/dev/qvare-not-there;Gone";
        setenv("QVARE_COM_PORTS", value.c_str(), 1);
    }
    // The environment belongs to the whole process, so entries left here would reach later tests.
    void TearDown() override
    {
        unsetenv("QVARE_COM_PORTS");
        unsetenv("QVARE_COM_PORTS_ONLY");
    }

    static std::string Utf8(const CString& s) { return s.toQString().toStdString(); }

    PtyPair first;
    PtyPair second;
};

std::string SysfsType(const std::string& devPath)
{
    // "/dev/ttyS0" gives the name "ttyS0". If the type file cannot be read, the result is empty,
    // which differs from the "0" of a placeholder.
    const std::string name = devPath.substr(devPath.rfind('/') + 1);
    std::ifstream in("/sys/class/tty/" + name + "/type");
    std::string type;
    in >> type;
    return type;
}

} // namespace

TEST_F(EnvironmentPorts, OnlyTheGivenPortsThatExistInNumberOrder)
{
    setenv("QVARE_COM_PORTS_ONLY", "1", 1);
    const std::vector<ComPortInfo> ports = EnumerateComPorts();
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].nPort, 7);
    EXPECT_EQ(Utf8(ports[0].strPortName), "COM7");
    EXPECT_EQ(Utf8(ports[0].strFriendlyName), "Serial port (COM7)");
    EXPECT_EQ(Utf8(ports[0].strDevPath), second.SlavePath());
    EXPECT_EQ(ports[1].nPort, 40);
    EXPECT_EQ(Utf8(ports[1].strFriendlyName), "CH340 serial converter (COM40)");
    EXPECT_EQ(Utf8(ports[1].strPortDesc), "CH340 serial converter");
    EXPECT_EQ(Utf8(ports[1].strDevPath), first.SlavePath());
}

TEST_F(EnvironmentPorts, MachinePortsJoinTheListInNumberOrder)
{
    const std::vector<ComPortInfo> ports = EnumerateComPorts();
    std::set<int> numbers;
    int previous = 0;
    int given = 0;
    for (const ComPortInfo& p : ports) {
        // Starting from 0, the strict comparison rejects duplicates as well as wrong order and
        // numbers below 1.
        EXPECT_GT(p.nPort, previous) << "ordered, each number once";
        previous = p.nPort;
        numbers.insert(p.nPort);
        const std::string path = Utf8(p.strDevPath);
        if (p.nPort == 7 || p.nPort == 40) {
            ++given;
            continue;
        }
        EXPECT_NE(p.nPort, 9);
        if (path.rfind("/dev/ttyS", 0) == 0) {
            EXPECT_NE(SysfsType(path), "0") << path << " is a placeholder";
        }
        const std::string friendly = Utf8(p.strFriendlyName);
        EXPECT_NE(friendly.find(" (COM" + std::to_string(p.nPort) + ")"), std::string::npos) << friendly;
    }
    EXPECT_EQ(given, 2);
}

TEST_F(EnvironmentPorts, AnEntryReplacesTheMachinePortOfItsNumber)
{
    // This overwrites the list from SetUp, so COM1 is the only given port here, whether or not the
    // machine has its own.
    const std::string value = "1=" + first.SlavePath() + ";Replacement";
    setenv("QVARE_COM_PORTS", value.c_str(), 1);
    int seen = 0;
    for (const ComPortInfo& p : EnumerateComPorts()) {
        if (p.nPort != 1)
            continue;
        ++seen;
        EXPECT_EQ(Utf8(p.strDevPath), first.SlavePath());
        EXPECT_EQ(Utf8(p.strFriendlyName), "Replacement (COM1)");
    }
    EXPECT_EQ(seen, 1);
}

TEST(SerialPortList, ConvertersKnownWithoutADatabase)
{
    EXPECT_EQ(KnownConverterModel("1a86", "7523").toQString(), "CH340 serial converter");
    EXPECT_EQ(KnownConverterModel("1A86", "5523").toQString(), "CH340 serial converter");
    // An id pair without a built-in name gives an empty string, as does a null vendor id.
    EXPECT_TRUE(KnownConverterModel("0403", "6001").IsEmpty());
    EXPECT_TRUE(KnownConverterModel(nullptr, "7523").IsEmpty());
}
