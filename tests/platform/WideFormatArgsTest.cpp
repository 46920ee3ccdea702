/*
 * Runs WideFormatArgs over a table of printf-style formats and compares the argument kinds it
 * lists, in reading order, with the expected ones; a null format must give an empty list.
 */
#include "platform/WideFormat.h"

#include <gtest/gtest.h>

namespace {

using A = WideFormatArg;

// The arguments the formatter reads, as its own parser sees the format.
TEST(WideFormatArgs, ListsWhatTheFormatterReads)
{
    // The size prefixes I, z, t and j are expected to follow the pointer width of the build: Int64
    // with eight-byte pointers, otherwise Int32.
    constexpr A kPointerSized = sizeof(void*) == 8 ? A::Int64 : A::Int32;
    struct Case {
        const char16_t* format;
        std::vector<A> args;
    };
    // A star takes an Int32 of its own ahead of the value, so "%-*.*f" lists Int32, Int32, Double.
    // In the integer row, h, hh, l and I32 all still read an Int32.
    const Case cases[] = {
        {u"plain text", {}},
        {u"100%% sure", {}},
        {u"100% sure", {A::WideText}}, // the space flag, then %s
        {u"%s%s%s%n", {A::WideText, A::WideText, A::WideText, A::Count}},
        {u"%d %i %u %x %X %o %c %C %hd %hhu %ld %I32d", {A::Int32, A::Int32, A::Int32, A::Int32, A::Int32, A::Int32,
                                                         A::Int32, A::Int32, A::Int32, A::Int32, A::Int32, A::Int32}},
        {u"%lld %I64u %qd", {A::Int64, A::Int64, A::Int64}},
        {u"%Id %zu %td %jd", {kPointerSized, kPointerSized, kPointerSized, kPointerSized}},
        {u"%f %e %G %a %Lf", {A::Double, A::Double, A::Double, A::Double, A::Double}},
        {u"%s %ls %ws %S %hs %lS", {A::WideText, A::WideText, A::WideText, A::NarrowText, A::NarrowText, A::WideText}},
        {u"%p", {A::Pointer}},
        {u"%*d %-*.*f", {A::Int32, A::Int32, A::Int32, A::Int32, A::Double}},
        {u"%y %k %\u4e2d", {}},   // unknown conversions take nothing
        {u"ends %5", {}},
        {u"ends %*", {A::Int32}}, // the width is read before the text ends
        {u"%d%%%s", {A::Int32, A::WideText}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideFormatArgs(c.format), c.args) << QString::fromUtf16(c.format).toStdString();
    EXPECT_TRUE(WideFormatArgs(nullptr).empty());
}

} // namespace
