// Checks the two shipped string tables (built-in Simplified Chinese and English)
// against the language-file grammar and against each other.

#include <gtest/gtest.h>

#include <QString>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/LangLibrary.h"

// The built-in table is a resource of a static library: make sure the linker keeps it.
static void initStringsResource()
{
    // Stands outside the anonymous namespace because Q_INIT_RESOURCE declares an external function
    // and can't be used inside a namespace.
    Q_INIT_RESOURCE(strings);
}

namespace {

// Faults are collected instead of stopping the parse, so one run can report all the bad lines of a
// table.
struct LangTable {
    std::string versionLine;
    std::map<unsigned, std::string> texts;   // id -> unescaped text
    std::vector<std::string> errors;         // grammar faults, "line N: ..."
};

std::string tableDir()
{
    return std::string(QVARE_SOURCE_DIR) + "/res/strings/";
}

void addError(LangTable &table, int lineNo, const std::string &what)
{
    table.errors.push_back("line " + std::to_string(lineNo) + ": " + what);
}

// \n, \t and \\ are the only escapes the tables use; anything else is a typo.
bool unescape(const std::string &raw, std::string &out)
{
    out.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        // A backslash at the very end has nothing to escape. Testing this before the index moves
        // on keeps the next read in range.
        if (i + 1 >= raw.size())
            return false;
        // Takes the second character along with the backslash, so two backslashes followed by "n"
        // give one backslash and the letter n, not a line break.
        const char next = raw[++i];
        if (next == 'n')
            out += '\n';
        else if (next == 't')
            out += '\t';
        else if (next == '\\')
            out += '\\';
        else
            return false;
    }
    return true;
}

// A faulty line is reported and left out of the texts, so to the tests that look ids up it is
// simply missing.
void parseEntry(LangTable &table, int lineNo, const std::string &line)
{
    const size_t tab = line.find('\t');
    // The tab must follow one to five characters. This also bounds the number parsed below to
    // 99999, so std::stoul can't overflow.
    if (tab == std::string::npos || tab == 0 || tab > 5) {
        addError(table, lineNo, "no \"<id><TAB>\" at the start");
        return;
    }
    const std::string idText = line.substr(0, tab);
    for (char c : idText) {
        // The cast is needed because bytes of Chinese text may be negative as char, and
        // std::isdigit is undefined for such values.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            addError(table, lineNo, "id is not a number: " + idText);
            return;
        }
    }
    const unsigned long id = std::stoul(idText);
    // Five digits can still exceed 16 bits: 65535 is accepted, 65536 is not.
    if (id == 0 || id > 0xFFFF) {
        addError(table, lineNo, "id out of range: " + idText);
        return;
    }
    std::string text;
    if (!unescape(line.substr(tab + 1), text)) {
        addError(table, lineNo, "unknown escape in id " + idText);
        return;
    }
    // emplace keeps the first text of a repeated id; the second one is only reported.
    if (!table.texts.emplace(static_cast<unsigned>(id), text).second)
        addError(table, lineNo, "duplicate id " + idText);
}

LangTable loadTable(const std::string &fileName)
{
    LangTable table;
    // Binary mode keeps carriage returns visible on platforms that translate line ends, so the
    // check below can find them.
    std::ifstream in(tableDir() + fileName, std::ios::binary);
    if (!in) {
        table.errors.push_back("cannot open " + fileName);
        return table;
    }
    std::string line;
    int lineNo = 0;
    // A line break at the end of the file yields no further line, so it isn't reported as an empty
    // one.
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            addError(table, lineNo, "carriage return");
        // The first line is taken as the version whatever it holds, even if empty or starting with
        // '#'; ParsesUnderTheGrammar compares it with the expected text.
        if (lineNo == 1)
            table.versionLine = line;
        else if (line.empty())
            addError(table, lineNo, "empty line");
        else if (line[0] != '#')
            parseEntry(table, lineNo, line);
    }
    return table;
}

const LangTable &chinese()
{
    // Parsed on first use and then shared by the tests. Grammar faults are not looked at here;
    // ParsesUnderTheGrammar loads the file itself and reports them.
    static const LangTable table = loadTable("zh_CN.lang");
    return table;
}

const LangTable &english()
{
    static const LangTable table = loadTable("en_US.lang");
    return table;
}

// The printf conversions of a text in order, "%%" left out.
std::vector<std::string> placeholders(const std::string &text)
{
    // "%%" has to be part of the pattern so that it is consumed as a whole: in "50%%d" the match
    // takes both signs and the "d" stays plain text. Without it, the second sign would pair up
    // with the "d" as a conversion. A blank counts as a flag, so "5% done" would yield "% d".
    static const std::regex spec(
        R"(%(%|[-+ #0]*(\d+|\*)?(\.(\d+|\*))?(hh|h|ll|l|L|I64|z)?[diouxXeEfgGcsSp]))");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), spec);
         it != std::sregex_iterator(); ++it) {
        if (it->str() != "%%")
            found.push_back(it->str());
    }
    return found;
}

size_t countOf(const std::string &text, char c)
{
    // Counting bytes is exact for ASCII separators even in Chinese text, since UTF-8 multi-byte
    // sequences contain no byte below 0x80.
    size_t n = 0;
    for (char x : text)
        n += (x == c);
    return n;
}

std::string textOf(const LangTable &table, unsigned id)
{
    const auto it = table.texts.find(id);
    return it == table.texts.end() ? std::string("<missing>") : it->second;
}

std::string joined(const std::vector<std::string> &parts)
{
    // Each part is followed by a blank, the last one too, which is why the expected strings in the
    // Placeholders test end in a blank.
    std::string out;
    for (const auto &p : parts)
        out += p + " ";
    return out;
}

class StringTables : public ::testing::TestWithParam<const char *> {};

TEST_P(StringTables, ParsesUnderTheGrammar)
{
    const LangTable table = loadTable(GetParam());
    std::ostringstream faults;
    for (const auto &e : table.errors)
        faults << e << "\n";
    EXPECT_TRUE(table.errors.empty()) << faults.str();
    EXPECT_EQ(table.versionLine, "QVARE-LANG 4.2.0.0");
    // A lower bound only: texts may be added freely, while a table cut short fails.
    EXPECT_GT(table.texts.size(), 400u);
}

TEST_P(StringTables, NoTextIsEmptyOrEndsInStrayBlanks)
{
    const LangTable table = loadTable(GetParam());
    for (const auto &[id, text] : table.texts) {
        EXPECT_FALSE(text.empty()) << "id " << id;
        if (id != 32792) {   // the progress pane's width is made of blanks
            EXPECT_NE(text.back(), ' ') << "id " << id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, StringTables,
                         ::testing::Values("zh_CN.lang", "en_US.lang"));

TEST(StringTablePair, HoldTheSameIds)
{
    std::set<unsigned> zh, en;
    for (const auto &entry : chinese().texts)
        zh.insert(entry.first);
    for (const auto &entry : english().texts)
        en.insert(entry.first);
    for (unsigned id : zh)
        EXPECT_TRUE(en.count(id)) << "en_US lacks " << id;
    for (unsigned id : en)
        EXPECT_TRUE(zh.count(id)) << "zh_CN lacks " << id;
}

TEST(StringTablePair, PlaceholdersMatchInOrder)
{
    for (const auto &[id, zhText] : chinese().texts) {
        const std::string enText = textOf(english(), id);
        // Order counts because printf takes its arguments by position: a translation that swaps
        // "%d" and "%s" would read the wrong ones. Width and precision are compared too, so "%.1f"
        // against "%.2f" fails.
        EXPECT_EQ(joined(placeholders(zhText)), joined(placeholders(enText))) << "id " << id;
    }
}

// Texts split by the code: prompt/tooltip and document strings at line breaks,
// comma lists at commas, file filters at bars; both languages need the same pieces.
TEST(StringTablePair, SeparatorsMatch)
{
    // Walking the Chinese ids is enough, as HoldTheSameIds reports ids found only in the English
    // table.
    for (const auto &[id, zhText] : chinese().texts) {
        const std::string enText = textOf(english(), id);
        EXPECT_EQ(countOf(zhText, '\n'), countOf(enText, '\n')) << "line breaks, id " << id;
        EXPECT_EQ(countOf(zhText, '|'), countOf(enText, '|')) << "bars, id " << id;
    }
    struct List { unsigned id; size_t items; };
    // A list of n items has n - 1 commas, hence the + 1 below: "无,分,时" has two commas and three
    // items.
    const List lists[] = {{250, 3}, {251, 7}, {252, 28}, {253, 41}};
    for (const auto &list : lists) {
        EXPECT_EQ(countOf(textOf(chinese(), list.id), ',') + 1, list.items) << "zh_CN " << list.id;
        EXPECT_EQ(countOf(textOf(english(), list.id), ',') + 1, list.items) << "en_US " << list.id;
    }
}

TEST(StringTablePair, ProgressPaneIsThirtyOneBlanks)
{
    EXPECT_EQ(textOf(chinese(), 32792), std::string(31, ' '));
    EXPECT_EQ(textOf(english(), 32792), std::string(31, ' '));
}

TEST(BuiltInTable, HoldsTheFixedTexts)
{
    struct Fixed { unsigned id; const char *text; };
    // Compared byte for byte after unescaping, so "\n" here stands for a real line break.
    // Punctuation must stay as it is: 398 ends in three ASCII dots, 399 in a single ellipsis
    // character.
    const Fixed fixed[] = {
        {128, "Q-VARE"},
        {57344, "Q-VARE"},
        {129, "\n文档\nQ-VARE 文档\nQ-VARE 文档 (*.qvd)\n.qvd\nQ-VARE.Document\nQ-VARE 文档"},
        {244, "天"}, {245, "小时"}, {246, "分"}, {247, "秒"},
        {250, "无,分,时"},
        {251, "欢迎,第一步,第二步,第三步,第四步,第五步,第六步"},
        {252, "空,温度,湿度,PH值,光照,压力,电压DC,电压AC,电流DC,电流AC,功率P,脉冲,风速,风向,"
              "噪音,EC(电导率),PPB(离子浓度),氨,CO2(二氧化碳),CO(一氧化碳),O2(氧气),"
              "CH4(甲烷),雨量,流量,气压,太阳总辐射,长度,土壤水分"},
        {253, "空,°C,°F,%RH,PH,KLux,W/(m*m),Pa,KPa,MPa,mV,V,KV,mA,A,mW,W,KW,次,m/s,度,db,"
              "us/cm,PPB,PPM,%,0.1mm/脉冲,0.2mm/脉冲,m*m*m/h,m*m*m/min,m*m*m/s,L/h,L/min,"
              "L/s,mbar,W/,%(m*m),mm,cm,m,km"},
        {361, "清空记录后数据无法恢复,\n是否确实需要清空记录?"},
        {364, "设备配置完成,请离线工作!"},
        {398, "在线采集选项(I)..."},
        {399, "切换语言(&L)…"},
        {436, "通道%d"},
        {479, "文件格式不正确!\n文件可能已被损坏."},
        {480, "文件不存在!\n文件可能已被删除."},
        {488, "Q-VARE (*.qvd)|*.qvd|文本文档(*.txt)|*.txt|Mixrosoft Office Excel 工作簿(*.xls)|"
              "*.xls|Word 文档(*.doc)|*.doc|JPEG (*.JPG)|*.jpg||"},
        {497, "第 %u页\n共 %u-%u 页\n"},
        {503, "%d 秒后自动关闭窗口."},
        {505, "型号："},
        {537, "'定时启动时间'应小于'定时停止时间'!"},
        {677, "<上一步(&B)"},
        {61705, "命令失败。"},
        {61712, "请键入一个整数。"},
    };
    for (const auto &f : fixed)
        EXPECT_EQ(textOf(chinese(), f.id), f.text) << "id " << f.id;
}

TEST(BuiltInTable, ListItemsSplitAsTheCodesExpect)
{
    const std::string types = textOf(chinese(), 252);
    const std::string units = textOf(chinese(), 253);
    // The commas on both sides make sure whole items match, not parts of longer names.
    EXPECT_NE(types.find(",功率P,脉冲,"), std::string::npos);   // code 10 is power
    // rfind with position 0 can only match at the start, which makes it a test for a prefix.
    EXPECT_EQ(units.rfind("空,°C,°F,", 0), 0u);                  // codes 0, 1, 2
}

// What the program's string loader gives for every id must be the text as parsed here.
void expectLoaderAgrees(HINSTANCE module, const LangTable &table, const char *name)
{
    // LoadStringW cuts a text that doesn't fit the buffer, so one of 1024 or more UTF-16 units
    // would show up here as a mismatch.
    std::vector<WCHAR> buffer(1024);
    for (const auto &[id, text] : table.texts) {
        const int n = LoadStringW(module, id, buffer.data(), int(buffer.size()));
        const QString loaded = QString::fromUtf16(buffer.data(), n);
        EXPECT_EQ(loaded.toStdString(), text) << name << " id " << id;
    }
}

TEST(StringLoader, ReadsTheCompiledInTableAsWritten)
{
    // The resource has to be registered before the first load from the built-in table, which the
    // null module below selects.
    initStringsResource();
    expectLoaderAgrees(nullptr, chinese(), "built-in");
}

TEST(StringLoader, ReadsTheEnglishLibraryAsWritten)
{
    // The string is kept in a variable because its buffer is used by two calls, LoadLibraryW and
    // GetLangFileVersion.
    const std::u16string path = (QString::fromStdString(tableDir()) + "en_US.lang").toStdU16String();
    HMODULE module = LoadLibraryW(path.c_str());
    ASSERT_NE(module, nullptr);
    expectLoaderAgrees(module, english(), "en_US");
    DWORD ms = 0, ls = 0;
    EXPECT_TRUE(GetLangFileVersion(path.c_str(), &ms, &ls));
    // The high word holds the first version number and the low word the second: 4.2 gives 4 *
    // 65536 + 2 = 0x00040002.
    EXPECT_EQ(ms, 0x00040002u);
    FreeLibrary(module);
}

TEST(Placeholders, ParserSeesConversionsNotPercentSigns)
{
    EXPECT_EQ(joined(placeholders("%d-%.2d-%.2d %.2d:%.2d:%.2d")), "%d %.2d %.2d %.2d %.2d %.2d ");
    EXPECT_EQ(joined(placeholders("%.1f%% %s%u")), "%.1f %s %u ");
    // These are units as they occur in list 253. None of the characters after the percent signs is
    // a conversion letter, so the list isn't mistaken for a format.
    EXPECT_TRUE(placeholders("%RH,%,%(m*m)").empty());
}

}  // namespace
