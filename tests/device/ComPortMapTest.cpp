/*
 * Checks how serial port numbers turn into Linux device paths and back. The built-in ranges are
 * tried in both directions, then the parser of the override list, and last the lookup that puts
 * the two together. That last test changes environment variables of the whole process and removes
 * them again, so tests that run later find the defaults.
 */
#include "device/ComPortMap.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(ComPortMap, DefaultRanges)
{
    struct Case {
        int port;
        const char* path;
    } cases[] = {
        {1, "/dev/ttyS0"},    {32, "/dev/ttyS31"},   {33, "/dev/ttyUSB0"}, {64, "/dev/ttyUSB31"},
        {65, "/dev/ttyACM0"}, {96, "/dev/ttyACM31"}, {97, ""},             {0, ""},
        {-1, ""},             {255, ""},
    };
    // Rows with a path must hold in both directions: 33 gives /dev/ttyUSB0 and that path gives 33.
    // Rows with an empty path skip the way back, because many ports share the empty text.
    for (const Case& c : cases) {
        EXPECT_EQ(CComPortMap::DefaultPathOf(c.port), c.path) << c.port;
        if (*c.path != 0) {
            EXPECT_EQ(CComPortMap::DefaultPortOf(c.path), c.port) << c.path;
        }
    }
    // Zero means no port: an index above 31, no index, a longer name with the same beginning, a
    // negative index and empty text.
    for (const char* none : {"/dev/ttyUSB32", "/dev/ttyS", "/dev/ttySAC0", "/dev/pts/3", "/dev/ttyACM-1", ""})
        EXPECT_EQ(CComPortMap::DefaultPortOf(none), 0) << none;
}

TEST(ComPortMap, ParseEntries)
{
    // Three of the nine entries survive. Spaces are trimmed, numbers must lie in 1 to 255, a path
    // must follow, and the second 33 loses to the first.
    const auto entries = CComPortMap::ParseEntries(
        " 33=/dev/pts/4;CH340 serial converter , 5 = /dev/pts/7 ,bad, 0=/dev/x, 256=/dev/y, 7=, "
        "x=/dev/z, 33=/dev/pts/9, 12=/dev/pts/2;");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].nPort, 33);
    EXPECT_EQ(entries[0].strPath, "/dev/pts/4");
    EXPECT_EQ(entries[0].strModel, "CH340 serial converter");
    EXPECT_EQ(entries[1].nPort, 5);
    EXPECT_EQ(entries[1].strPath, "/dev/pts/7");
    EXPECT_EQ(entries[1].strModel, "");
    EXPECT_EQ(entries[2].nPort, 12);
    EXPECT_EQ(entries[2].strModel, "");
    EXPECT_TRUE(CComPortMap::ParseEntries(nullptr).empty());
    EXPECT_TRUE(CComPortMap::ParseEntries("").empty());
}

TEST(ComPortMap, EnvironmentEntriesReplaceTheDefaults)
{
    setenv("QVARE_COM_PORTS", "33=/dev/pts/4;CH340 serial converter,200=/dev/pts/5", 1);
    EXPECT_EQ(CComPortMap::PathOf(33), "/dev/pts/4");
    EXPECT_EQ(CComPortMap::PathOf(200), "/dev/pts/5");
    EXPECT_EQ(CComPortMap::PathOf(34), "/dev/ttyUSB1");
    unsetenv("QVARE_COM_PORTS");
    // The variable is read again at the next lookup, so removing it brings the default back at
    // once.
    EXPECT_EQ(CComPortMap::PathOf(33), "/dev/ttyUSB0");
    EXPECT_EQ(CComPortMap::PathOf(200), "");

    EXPECT_FALSE(CComPortMap::EnvironmentOnly());
    setenv("QVARE_COM_PORTS_ONLY", "1", 1);
    EXPECT_TRUE(CComPortMap::EnvironmentOnly());
    setenv("QVARE_COM_PORTS_ONLY", "0", 1);
    EXPECT_FALSE(CComPortMap::EnvironmentOnly());
    unsetenv("QVARE_COM_PORTS_ONLY");
}
