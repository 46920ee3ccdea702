// The Configure and Alarm commands through the real main window against the simulated logger:
// the count-down question, every page of the wizard with its refusals, Finish, and the requests
// the logger received with their bytes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>
#include <functional>

#include "MainFrameRig.h"
#include "device/DeviceInfo.h"
#include "device/TimedMsgBox.h"
#include "foundation/LanguageDll.h"
#include "platform/FakeClock.h"
#include "shell/CommandIds.h"
#include "shell/DeviceMonitor.h"
#include "shell/MainFrame.h"
#include "wizard/AdjustClockDlg.h"
#include "wizard/ConfirmPage.h"
#include "wizard/DateTimePicker.h"
#include "wizard/Wiz97.h"
#include "wizard/WizardPage.h"

namespace {

// Timeout for waits that depend on link traffic. The waits for the count-down box and for the
// wizard to open pass shorter limits of their own.
constexpr int kLinkWait = 20000;
using Bytes = std::vector<uint8_t>;

// Expected labels are loaded by string id, so they follow the loaded language. The page titles
// below are compared with literal Chinese instead.
QString S(UINT id)
{
    return LoadLangString(id).toQString();
}

// The current page of a running sheet, driven as a user would.
struct Sheet {
    // Not owned. OnDialog builds a Sheet around the running dialog, and it is valid only while the
    // script runs.
    CWiz97* w;

    CWizardPage* Page() const { return w->CurrentPage(); }
    // -1 stands for no current page, so a comparison with a template id fails instead of
    // dereferencing null.
    int Template() const { return Page() ? static_cast<int>(Page()->TemplateId()) : -1; }
    template <class T>
    T* C(UINT id) const
    {
        // Controls carry their decimal id as object name. The search stays within the current page
        // because ids repeat: 1003 is a limit on the channel page and a phone number on the remote
        // alarm page. A control of another type than T also gives null. The failure is recorded
        // but the test goes on, so Type, Click, Pick, Checked and Enabled test the pointer before
        // using it.
        T* control = Page() ? Page()->findChild<T*>(QString::number(id)) : nullptr;
        EXPECT_NE(control, nullptr) << "control " << id << " on page " << Template();
        return control;
    }
    // Back, Next and Finish as the flags of the set-wizard-buttons message, read off the
    // real buttons once the posted message is in.
    int Buttons() const
    {
        QCoreApplication::sendPostedEvents();
        int flags = 0;
        if (w->button(QWizard::BackButton)->isEnabled())
            flags |= PSWIZB_BACK;
        if (w->button(QWizard::NextButton)->isEnabled())
            flags |= PSWIZB_NEXT;
        // Finish always contributes one of two flags, so a disabled Finish is told apart from an
        // enabled one in the mask. Back and Next merely leave their bit out.
        return flags | (w->button(QWizard::FinishButton)->isEnabled() ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH);
    }
    // Next and Back call the sheet directly and do not ask whether their button is enabled. Finish
    // and Cancel go through the button, and QAbstractButton::click does nothing on a disabled one.
    void Next() const { w->next(); }
    void Back() const { w->back(); }
    void Finish() const { w->button(QWizard::FinishButton)->click(); }
    void Cancel() const { w->button(QWizard::CancelButton)->click(); }
    void Type(UINT id, const QString& text) const
    {
        // setText emits textChanged but not textEdited, so a page reacts to this helper only
        // through the former.
        if (auto* edit = C<QLineEdit>(id))
            edit->setText(text);
    }
    void Click(UINT id) const
    {
        if (auto* button = C<QAbstractButton>(id))
            button->click();
    }
    void Pick(UINT id, int index) const
    {
        if (auto* combo = C<QComboBox>(id)) {
            // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user.
            // It is emitted by hand so that handlers on either signal run.
            combo->setCurrentIndex(index);
            emit combo->activated(index);
        }
    }
    bool Checked(UINT id) const
    {
        auto* box = C<QAbstractButton>(id);
        // A missing control reads as unchecked, on top of the failure that C has recorded.
        return box && box->isChecked();
    }
    bool Enabled(UINT id) const
    {
        auto* widget = C<QWidget>(id);
        return widget && widget->isEnabled();
    }
};

using Script = std::function<void(Sheet&)>;

// Builds the settings text of a simulated logger that is running and holds 50 records, with its
// clock at 10:00. The generation decides the firmware number, the features2 key and the alarm
// delay. The tests lean on these values: the range of -40 to 85 is what makes a limit of 90
// refused, and the firmware 0x21 is shown as 2.1 on the summary page.
std::string Settings(int generation, int channels, const std::string& features)
{
    std::ostringstream s;
    s << "[device]\ngeneration = " << generation << "\nfirmware = " << (generation == 1 ? "0x12" : "0x21")
      << "\nmodel = QV-T" << channels << "\nserial = 2026000007\nfeatures = " << features << "\n";
    // Has to be written before [notes] opens, so that the key belongs to [device].
    if (generation == 2)
        s << "features2 = rechargeable\n";
    s << "[notes]\nuser = Cold store 3\nremark = Simulated logger\n"
         "[record]\ncapacity = 16000\nmemory_size = 1\nbattery = 80\ninterval = 60\n"
         "start_mode = immediate\nstop_mode = full\nrecords = 50\nrunning = 1\nlive = 0\n"
         "[clock]\ntime = 2026-12-31 10:00:00\n";
    if (features.find("sms") != std::string::npos)
        s << "[remote_alarm]\nmode = off\ndelay = 1\nlong_form = 1\n";
    for (int k = 1; k <= channels; ++k) {
        s << "[channel" << k << "]\ntype = 1\nunit = 1\nformat = 0x11\nrange_low = -40\nrange_high = 85\n";
        // Channel 1 alone starts with an alarm, so the limit boxes of channel 2 open disabled
        // until a test clicks its alarm box.
        if (k == 1)
            s << "alarm = 1\nalarm_low = 2\nalarm_high = 8\n" << (generation == 2 ? "alarm_delay = 600\n" : "");
        s << "offset = 5\n";
    }
    return s.str();
}

// Runs a command, plays a script in the wizard it opens and reads back what the logger received.
// Configure and Alarm store the script and trigger the command; OnDialog is called in place of the
// modal loop and runs the script on the sheet; Requests and Data then read the simulated logger's
// log.
class ConfigureWizardTest : public MainFrameRigTest {
protected:
    void SetUp() override
    {
        m_clock.setTick(1000000);
        // Half an hour behind the simulated logger's 10:00, so a time shown in a page or dialog
        // tells which clock it was taken from.
        m_clock.setLocalTime(2026, 12, 31, 9, 30, 0);
    }
    void Start(const std::string& settings)
    {
        RigOptions options;
        options.settings = settings;
        m_rig = std::make_unique<MainFrameRig>(options);
        ASSERT_TRUE(m_rig->Ok());
        ASSERT_TRUE(m_rig->Start());
        ASSERT_TRUE(WaitLinked());
        m_rig->Ui().setDialogHandler([this](QDialog& dialog, ModalRequest& request) {
            return OnDialog(dialog, request);
        });
        // Connecting has already produced requests. Clearing the log and the recorded messages
        // after the link is up lets the tests compare the complete lists with what they caused
        // themselves.
        m_rig->Logger()->Log().Clear();
        m_rig->Ui().clear();
    }
    // The count-down box does not pass through OnDialog. It is looked for among the top-level
    // widgets once the command has returned, and null comes back if none shows up in time. The
    // handle and visibility checks pass over a box that is already closed but not yet deleted.
    CTimedMsgBox* WaitBox()
    {
        CTimedMsgBox* box = nullptr;
        MainFrameRig::WaitUntil(
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* t = dynamic_cast<CTimedMsgBox*>(w); t && IsWindow(t->GetSafeHwnd()) && t->isVisible())
                        box = t;
                return box != nullptr;
            },
            2000);
        return box;
    }

    // Answers each dialog with the result its modal call would have returned. It can be entered
    // again while a script is running: clicking 1000 on the clock page opens the adjust clock
    // dialog, which is answered here inside the wizard's own call. Any other dialog is rejected.
    int OnDialog(QDialog& dialog, ModalRequest& request)
    {
        if (auto* dlg = dynamic_cast<CAdjustClockDlg*>(&dialog)) {
            EXPECT_EQ(request.className, QStringLiteral("CAdjustClockDlg"));
            auto& clock = *dlg;
            // Read before the next line overwrites it, so a test can check which time the dialog
            // opened with.
            m_clockShown = clock.Picker()->text();
            clock.Picker()->setDateTime(CDateTimePicker::ToQt(m_pickedClock));
            clock.findChild<QPushButton*>(QStringLiteral("1"))->click();
            return clock.result();
        }
        auto* wizard = dynamic_cast<CWiz97*>(&dialog);
        if (!wizard)
            return QDialog::Rejected;
        // Counted whether or not a script is set. Configure waits for this number to rise, and a
        // value of 0 proves that no wizard was opened.
        ++m_wizardRuns;
        EXPECT_EQ(request.className, QStringLiteral("CWiz97"));
        m_caption = wizard->windowTitle();
        // A QWizard enters its start page when it is first shown, so this has to come before the
        // script asks for the current page.
        wizard->show();
        Sheet sheet{wizard};
        if (m_script)
            m_script(sheet);
        const int result = wizard->result();
        wizard->hide();
        return result;
    }

    // Configure, OK to the count-down question, the wizard runs the script.
    void Configure(Script script)
    {
        m_script = std::move(script);
        // Taken before the command, so that a second Configure in the same test waits for its own
        // wizard and is not satisfied by an earlier one.
        const int runs = m_wizardRuns;
        Frame()->RunCommand(ID_CONFIGURE_DEVICE);
        CTimedMsgBox* box = WaitBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->findChild<QLabel*>("1099")->text(), S(367));
        box->findChild<QPushButton*>("1")->click();
        ASSERT_TRUE(MainFrameRig::WaitUntil([&] { return m_wizardRuns > runs; }, 3000));
    }
    void Alarm(Script script)
    {
        m_script = std::move(script);
        // Unlike Configure, no count-down box is answered on this path; the command leads straight
        // to the wizard.
        ASSERT_TRUE(Frame()->Action(ID_ALARM_FUNCTION)->isEnabled());
        Frame()->RunCommand(ID_ALARM_FUNCTION);
    }
    // Request names in log order. Tests compare the whole list, so a surplus, missing or misplaced
    // request fails them.
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> names;
        for (const simlogger::LogEntry& e : m_rig->Logger()->Log().Requests())
            names.push_back(e.name);
        return names;
    }
    // The data bytes of the first request of that name.
    Bytes Data(const std::string& name) const
    {
        // Seven bytes precede the data and one follows it, so a request needs more than 8 bytes to
        // carry any. A WRITE_CLOCK of 14 bytes yields bytes 7 to 12, the six bytes of the time. A
        // request that is absent or has no data gives an empty vector.
        for (const simlogger::LogEntry& e : m_rig->Logger()->Log().Requests())
            if (e.name == name && e.bytes.size() > 8)
                return Bytes(e.bytes.begin() + 7, e.bytes.end() - 1);
        return {};
    }
    bool WaitRequests(size_t count)
    {
        // Waits for at least this many requests and then for the link, so a list with too many
        // entries is still caught by the comparison that follows in the test.
        return MainFrameRig::WaitUntil([&] { return Requests().size() >= count; }, kLinkWait) && WaitLinked();
    }

    FakeClock m_clock;
    Script m_script;
    int m_wizardRuns = 0;
    QString m_caption;
    QString m_clockShown;
    // Entered by OnDialog in the adjust clock dialog. Year, month, day, hour, minute and second
    // all differ, so swapped fields would show up in the request bytes.
    COleDateTime m_pickedClock = COleDateTime(2027, 1, 15, 8, 5, 9);
};

// One note field as it is sent: 40 bytes, padded with zeros. The copy is not bounded, so the text
// must not be longer than 40 bytes.
Bytes Text40(const char* text)
{
    Bytes b(40, 0);
    std::memcpy(b.data(), text, std::strlen(text));
    return b;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Every page, its refusals, Back and Next, and every optional block changed.
void ChangeEverything(Sheet& s)
{
    // Summary.
    EXPECT_EQ(s.Template(), 229);
    EXPECT_EQ(s.Page()->title(), QStringLiteral("欢迎"));
    EXPECT_EQ(s.Page()->subTitle(), S(504));
    EXPECT_EQ(s.Buttons(), WIZ_BUTTONS_FIRST);
    // The firmware 0x21 from Settings, with its two hex digits split by a point.
    EXPECT_EQ(s.C<QLabel>(1038)->text(), QStringLiteral("2.1"));
    EXPECT_EQ(s.C<QLabel>(1039)->text(), S(516));
    EXPECT_EQ(s.C<QLabel>(1044)->text(), QStringLiteral("1") + S(246));
    EXPECT_EQ(s.C<QLabel>(1043)->text(), QStringLiteral("50"));
    s.Next();

    // Clock: the logger's clock, then a picked one.
    EXPECT_EQ(s.Template(), 230);
    EXPECT_EQ(s.Page()->title(), QStringLiteral("第一步"));
    EXPECT_EQ(s.Buttons(), WIZ_BUTTONS_MIDDLE);
    // The comparison stops before the last digit of the seconds, because the logger's clock keeps
    // running while the wizard opens.
    EXPECT_TRUE(s.C<QLabel>(1029)->text().startsWith(QStringLiteral("2026-12-31 10:00:0")));
    // Opens the adjust clock dialog, which OnDialog fills with m_pickedClock and confirms before
    // this call returns.
    s.Click(1000);
    EXPECT_EQ(s.C<QLabel>(1029)->text(), QStringLiteral("2027-01-15 08:05:09"));
    s.Next();

    // Channels: no record box, bad limits, then channels 1 to 3 with alarms on 1 and 2.
    EXPECT_EQ(s.Template(), 231);
    EXPECT_EQ(s.Page()->title(), QStringLiteral("第二步"));
    EXPECT_EQ(s.C<QLineEdit>(1054)->text(), QStringLiteral("8.0"));
    EXPECT_EQ(s.C<QLineEdit>(1055)->text(), QStringLiteral("2.0"));
    EXPECT_EQ(s.C<QComboBox>(1154)->currentIndex(), 1) << "600 s";
    EXPECT_FALSE(s.Enabled(1003)) << "channel 2 has no alarm";
    // Each click clears a record box that was set. With none of the four channels left, the Next
    // below is refused.
    for (UINT record : {1050, 1027, 1028, 1029})
        s.Click(record);
    EXPECT_FALSE(s.Checked(1065)) << "unrecording drops the alarm";
    s.Next();
    EXPECT_EQ(s.Template(), 231);
    // Channel 4 stays off, which leaves the channel mask 0x07 in the record settings.
    for (UINT record : {1050, 1027, 1028})
        s.Click(record);
    EXPECT_TRUE(s.Enabled(1065));
    // Recording the channel again enables its alarm box but does not tick it, so the alarm has to
    // be switched on anew.
    s.Click(1065);
    s.Type(1054, QStringLiteral("90"));
    s.Next();
    EXPECT_EQ(s.Template(), 231) << "upper limit above the range";
    // Limits travel in tenths, low byte first: 9.5 becomes 95, sent as 0x5F 0x00, and 1.5 becomes
    // 15, sent as 0x0F 0x00.
    s.Type(1054, QStringLiteral("9.5"));
    s.Type(1055, QStringLiteral("1.5"));
    // Index 2 is 1800 s, sent as 0x08 0x07. The page opened at index 1, the 600 s of Settings.
    s.Pick(1154, 2);
    // Switches on the alarm of channel 2, which enables its limit boxes. 80 and 20 go out as 800
    // and 200, that is 0x20 0x03 and 0xC8 0x00.
    s.Click(1068);
    s.Type(1003, QStringLiteral("80"));
    s.Type(1004, QStringLiteral("20"));
    s.Next();

    // Remote alarm: off, as the logger has it; a text message without a number stays silently.
    EXPECT_EQ(s.Template(), 696);
    EXPECT_EQ(s.Page()->title(), QStringLiteral("第三步"));
    EXPECT_TRUE(s.Checked(1078));
    EXPECT_FALSE(s.Enabled(1209));
    EXPECT_EQ(s.C<QLineEdit>(1209)->text(), QStringLiteral("1"));
    s.Click(1015);
    EXPECT_TRUE(s.Enabled(1215));
    s.Next();
    EXPECT_EQ(s.Template(), 696);
    // The delay occupies a single byte of the request, so the page cuts 300 down to 255 as soon as
    // it is entered.
    s.Type(1209, QStringLiteral("300"));
    EXPECT_EQ(s.C<QLineEdit>(1209)->text(), QStringLiteral("255"));
    s.Type(1209, QStringLiteral("30"));
    s.Type(1002, QStringLiteral("13800000002"));
    s.Type(1003, QStringLiteral("13900000003"));
    s.Type(1215, QStringLiteral("Cold alarm"));
    s.Next();

    // Work parameters: a refused timed pair, then an immediate start with the defaults.
    EXPECT_EQ(s.Template(), 232);
    EXPECT_EQ(s.Page()->title(), QStringLiteral("第四步"));
    // The page opens with 5, and the request carries 300 s. It does not take over the interval of
    // 60 that the logger was running with.
    EXPECT_EQ(s.C<QLineEdit>(1042)->text(), QStringLiteral("5"));
    EXPECT_TRUE(s.Checked(1198));
    EXPECT_TRUE(s.C<QLabel>(1048)->text().startsWith(S(545)));
    s.Pick(1040, 1); // timed start
    s.Pick(1032, 2); // timed stop
    auto* start = s.C<CDateTimePicker>(1045);
    auto* stop = s.C<CDateTimePicker>(1034);
    // Start and stop at the same moment leave nothing to record, so the pair is refused.
    stop->setDateTime(start->dateTime());
    s.Next();
    EXPECT_EQ(s.Template(), 232);
    // Both choices go back to index 0, so the picked start and stop times are not sent: their
    // bytes are zero in the expected record settings.
    s.Pick(1040, 0);
    s.Pick(1032, 0);
    s.C<QPlainTextEdit>(1037)->setPlainText(QStringLiteral("Cold store 4"));
    s.Next();

    // Confirmation, Back and Next again, Finish.
    EXPECT_EQ(s.Template(), 233);
    EXPECT_EQ(s.Page()->title(), QStringLiteral("第五步"));
    EXPECT_EQ(s.Buttons(), WIZ_BUTTONS_LAST);
    // The cast is unchecked and relies on template 233 being this page class.
    auto* confirm = static_cast<CWizardPage5_V20*>(s.Page());
    EXPECT_TRUE(confirm->SummaryText().contains(QStringLiteral("2027-01-15 08:05:09"))) << confirm->SummaryText().toStdString();
    EXPECT_TRUE(confirm->SummaryText().contains(QStringLiteral("# 13900000003")));
    s.Back();
    EXPECT_EQ(s.Template(), 232);
    EXPECT_EQ(s.C<QPlainTextEdit>(1037)->toPlainText(), QStringLiteral("Cold store 4")) << "entries stay";
    s.Next();
    s.Finish();
}

// Every page as it opens, channel 4 not recorded as the logger now has it.
void ChangeNothing(Sheet& s)
{
    // Five steps lead through the six pages 229, 230, 231, 696, 232 and 233.
    for (int page = 0; page < 5; ++page) {
        EXPECT_EQ(s.Buttons(), page == 0 ? WIZ_BUTTONS_FIRST : WIZ_BUTTONS_MIDDLE) << "page " << s.Template();
        // The template is tested first for a reason: on the clock page 1029 is a label, and
        // looking it up as a button there would record a failure. Clearing the box keeps channel 4
        // out, as the first run left it.
        if (s.Template() == 231 && s.Checked(1029))
            s.Click(1029);
        s.Next();
    }
    EXPECT_EQ(s.Template(), 233);
    EXPECT_EQ(s.Buttons(), WIZ_BUTTONS_LAST);
    s.Finish();
}

// Follows one set of entries all the way: from the pages into the request bytes, and from the
// logger back into the device information after a reconnect. A second run without changes then
// shows which requests are optional.
TEST_F(ConfigureWizardTest, SecondGenerationWritesWhatThePagesChoseAndAReconnectReadsItBack)
{
    Start(Settings(2, 4, "display key clock sms"));
    ASSERT_TRUE(Frame()->Action(ID_CONFIGURE_DEVICE)->isEnabled());
    Configure(ChangeEverything);
    EXPECT_EQ(m_caption, S(360));
    // The dialog's picker puts two spaces between date and time, while the label on the page has
    // one.
    EXPECT_TRUE(m_clockShown.startsWith(QStringLiteral("2026-12-31  10:00:0"))) << m_clockShown.toStdString();
    // One message for each spoken refusal, in the order met: nothing recorded, upper limit out of
    // range, bad timed pair. The missing phone number adds none.
    EXPECT_EQ(m_rig->Ui().messageIds(), (std::vector<UINT>{528, 529, 537}));
    ASSERT_TRUE(WaitRequests(8));
    // STOP and CLEAR come before the first write, and the settings are read back last.
    const std::vector<std::string> expected = {"STOP",      "CLEAR", "WRITE_CLOCK", "WRITE_NOTES", "WRITE_SMS",
                                               "WRITE_RECORD_CONFIG", "WRITE_ALARM", "READ_RECORD_CONFIG"};
    EXPECT_EQ(Requests(), expected);
    // Each byte holds two decimal digits: 2027-01-15 08:05:09 becomes 27 01 15 08 05 09 in hex
    // notation, with the century dropped.
    EXPECT_EQ(Data("WRITE_CLOCK"), (Bytes{0x27, 0x01, 0x15, 0x08, 0x05, 0x09}));
    EXPECT_EQ(Data("WRITE_NOTES"), Concat({Text40("Cold store 4"), Text40("Simulated logger")}));
    // Expected layout: byte 1 is the delay, byte 2 the mode, and the two numbers start at 3 and 15
    // in slots of 12 bytes. Byte 39 is the message length in characters. The text starts at 40
    // with two bytes a character, high byte first, so the C of the message stands at 41.
    Bytes sms(64, 0);
    sms[0] = 1;
    sms[1] = 30;
    sms[2] = 2;
    std::memcpy(&sms[3], "13800000002", 11);
    std::memcpy(&sms[15], "13900000003", 11);
    sms[39] = 10;
    for (int i = 0; i < 10; ++i)
        sms[41 + 2 * i] = static_cast<uint8_t>("Cold alarm"[i]);
    EXPECT_EQ(Data("WRITE_SMS"), sms);
    // Mask 1-3, 300 s, immediate, stop when full, display with recording, from the picked clock.
    EXPECT_EQ(Data("WRITE_RECORD_CONFIG"), (Bytes{0x07, 0x2C, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2C, 0x01,
                                                  0x00, 0x27, 0x20, 0x01, 0x15, 0x08, 0x05, 0x09}));
    // Mask 1-2; delay, upper and lower limit of each in tenths.
    EXPECT_EQ(Data("WRITE_ALARM"), (Bytes{0x03, 0x08, 0x07, 0x5F, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x20, 0x03,
                                          0x00, 0xC8, 0x00}));
    // Masking both bits checks two things at once: the link is up and no operation is still
    // holding it busy.
    EXPECT_EQ(Frame()->LinkState & (LS_LINKED | LS_BUSY), LS_LINKED);

    // A reconnect reads back what was written.
    Frame()->RunCommand(ID_CONNECT);
    ASSERT_TRUE(WaitLinked());
    CDeviceInfo2* info = dynamic_cast<CDeviceInfo2*>(CFirewareManager::Instance()->GetDeviceInfo());
    CFirewareManager::Release();
    ASSERT_NE(info, nullptr);
    CString name;
    info->GetUserName(name);
    EXPECT_EQ(name.toQString(), QStringLiteral("Cold store 4"));
    EXPECT_EQ(info->m_dwRecordInterval, 300u);
    EXPECT_EQ(info->m_Channels2[0].nAlarm, 1);
    EXPECT_FLOAT_EQ(info->m_Channels2[0].fAlarmHigh, 9.5f);
    EXPECT_FLOAT_EQ(info->m_Channels2[0].fAlarmLow, 1.5f);
    EXPECT_EQ(info->m_Channels2[0].dwAlarmDelay, 1800u);
    EXPECT_FLOAT_EQ(info->m_Channels2[1].fAlarmHigh, 80.0f);
    EXPECT_EQ(info->m_Channels2[3].nRecord, 0);
    // The structure in memory has the same 64 byte layout as the request, so the two can be
    // compared directly.
    EXPECT_EQ(std::memcmp(&info->m_RemoteAlarm, sms.data(), 64), 0);
    // Only the year is compared, because the logger's clock has been running since it was set.
    EXPECT_EQ(info->m_ClockTime.GetYear(), 2027);

    // Nothing optional changed: only the record settings go.
    m_rig->Logger()->Log().Clear();
    m_rig->Ui().clear();
    Configure(ChangeNothing);
    for (UINT id : m_rig->Ui().messageIds())
        ADD_FAILURE() << "message " << id;
    ASSERT_TRUE(WaitRequests(4));
    // The logger is still stopped and cleared, but clock, notes, remote alarm and channel alarms
    // are left out because they did not change.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"STOP", "CLEAR", "WRITE_RECORD_CONFIG", "READ_RECORD_CONFIG"}));
}

TEST_F(ConfigureWizardTest, CancelOnAnyPageSendsNothing)
{
    Start(Settings(2, 4, "display key clock sms"));
    // Cancels once on each of the six pages. The same link serves every round, so each round also
    // shows that the cancel before it left the command usable.
    for (int page = 0; page < 6; ++page) {
        Configure([page](Sheet& s) {
            for (int k = 0; k < page; ++k)
                s.Next();
            s.Cancel();
        });
        // There is no event to wait for when nothing should happen, so the event loop runs for a
        // while to let an unwanted request arrive.
        MainFrameRig::Pump(300);
        EXPECT_TRUE(Requests().empty()) << "page " << page;
        EXPECT_EQ(Frame()->LinkState & (LS_LINKED | LS_BUSY), LS_LINKED);
    }
}

TEST_F(ConfigureWizardTest, APassedStopTimeWritesNothingAndKeepsTheLink)
{
    Start(Settings(2, 4, "display key clock sms"));
    Configure([](Sheet& s) {
        // Four steps lead to the work parameters, template 232.
        for (int k = 0; k < 4; ++k)
            s.Next();
        s.Pick(1032, 2);
        auto* stop = s.C<CDateTimePicker>(1034);
        stop->setDateTime(stop->dateTime().addDays(-20));
        s.Next();
        s.Finish();
    });
    MainFrameRig::Pump(300);
    // The list holds this one message, so none of the page refusals took part.
    EXPECT_EQ(m_rig->Ui().messageIds(), std::vector<UINT>{61713});
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Frame()->LinkState & (LS_LINKED | LS_BUSY), LS_LINKED);
    EXPECT_TRUE(m_rig->Logger()->Memory().running);
}

// The port goes away and comes back while the wizard is open, so Finish happens on a different
// link from the one the wizard was started on.
TEST_F(ConfigureWizardTest, ALoggerUnpluggedDuringTheWizardIsNeverStoppedOrCleared)
{
    Start(Settings(2, 4, "display key clock sms"));
    CMainFrame* frame = Frame();
    Configure([frame](Sheet& s) {
        const ComPortInfo ours = OurPort();
        frame->DeviceMonitor()->Inject(DBT_DEVICEREMOVECOMPLETE, ours);
        frame->DeviceMonitor()->Inject(DBT_DEVICEARRIVAL, ours);
        // The script goes on only when the new link is up. Otherwise the test would merely show
        // that nothing can be sent without a link.
        MainFrameRig::WaitUntil([frame] { return (frame->LinkState & LS_LINKED) != 0; }, kLinkWait);
        for (int k = 0; k < 6; ++k)
            s.Next();
        s.Finish();
    });
    MainFrameRig::Pump(500);
    for (const std::string& name : Requests())
        EXPECT_TRUE(name != "STOP" && name != "CLEAR" && name.rfind("WRITE", 0) != 0) << name;
    EXPECT_TRUE(m_rig->Logger()->Memory().running);
    EXPECT_EQ(m_rig->Logger()->Memory().recordCount, 50u);
}

TEST_F(ConfigureWizardTest, ACountDownAnsweredAfterARemovalRunsNoWizard)
{
    Start(Settings(2, 4, "display key clock sms"));
    // Set by hand because Configure would wait for a wizard that must not appear. Should one open
    // after all, the script cancels it and the count below reports it.
    m_script = [](Sheet& s) { s.Cancel(); };
    Frame()->RunCommand(ID_CONFIGURE_DEVICE);
    CTimedMsgBox* box = WaitBox();
    ASSERT_NE(box, nullptr);
    const ComPortInfo ours = OurPort();
    // The port is removed while the question is still open; the OK that follows must find the link
    // lost.
    Frame()->DeviceMonitor()->Inject(DBT_DEVICEREMOVECOMPLETE, ours);
    box->findChild<QPushButton*>("1")->click();
    MainFrameRig::Pump(300);
    EXPECT_EQ(m_wizardRuns, 0);
    EXPECT_EQ(Frame()->LinkState, LS_LOST);
}

TEST_F(ConfigureWizardTest, FiveToEightChannelsGetTheSecondChannelPage)
{
    Start(Settings(2, 6, "display key clock"));
    Configure([](Sheet& s) {
        std::vector<int> templates;
        std::vector<QString> titles;
        // Seven pages: 238 is inserted after 231 when there are more than four channels.
        for (int k = 0; k < 7; ++k) {
            templates.push_back(s.Template());
            titles.push_back(s.Page()->title());
            const int flags = k == 0 ? WIZ_BUTTONS_FIRST : k == 6 ? WIZ_BUTTONS_LAST : WIZ_BUTTONS_MIDDLE;
            EXPECT_EQ(s.Buttons(), flags) << "page " << k;
            if (s.Template() == 231) {
                EXPECT_TRUE(s.C<QWidget>(1062)->isHidden() == false) << "channel 4 is there";
                // Clears channels 1 to 4. Next still leaves this page, because the check for a
                // recorded channel waits until the second channel page.
                for (UINT record : {1050, 1027, 1028, 1029})
                    s.Click(record);
            }
            if (s.Template() == 238) {
                EXPECT_FALSE(s.C<QWidget>(1178)->isVisibleTo(s.Page())) << "channel 7 is not";
                s.Click(1161);
                s.Click(1170);
                s.Next();
                EXPECT_EQ(s.Template(), 238) << "nothing recorded on either page";
                // One recorded channel on either page is enough to go on.
                s.Click(1170);
            }
            s.Next();
        }
        EXPECT_EQ(templates, (std::vector<int>{229, 230, 231, 238, 696, 232, 233}));
        // Both channel pages count as the same step, so the work parameters remain step four
        // although they are the sixth page.
        EXPECT_EQ(titles[2], titles[3]);
        EXPECT_EQ(titles[5], QStringLiteral("第四步"));
        EXPECT_EQ(titles[6], QStringLiteral("第五步"));
        s.Cancel();
    });
    // A single message shows that page 231 raised no objection of its own.
    EXPECT_EQ(m_rig->Ui().messageIds(), std::vector<UINT>{528});
}

TEST_F(ConfigureWizardTest, FourChannelsHaveNoSecondChannelPage)
{
    // Runs with three channels. The tests with four go through the same sequence of pages, from
    // 231 straight to 696.
    Start(Settings(2, 3, "display key clock"));
    Configure([](Sheet& s) {
        std::vector<int> templates;
        for (int k = 0; k < 6; ++k) {
            templates.push_back(s.Template());
            s.Next();
        }
        EXPECT_EQ(templates, (std::vector<int>{229, 230, 231, 696, 232, 233}));
        s.Cancel();
    });
}

// The alarm wizard has just the channel page and the remote alarm page, with steps numbered from
// one, and it must leave a running recording alone.
TEST_F(ConfigureWizardTest, AlarmWizardWritesAlarmsOnlyAndNothingWhenUnchanged)
{
    Start(Settings(2, 4, "display key clock sms"));
    Alarm([](Sheet& s) {
        EXPECT_EQ(s.Template(), 231);
        EXPECT_EQ(s.Page()->title(), QStringLiteral("第一步"));
        // Back as the page's flags have it, although the sheet has no page before.
        EXPECT_EQ(s.Buttons(), WIZ_BUTTONS_MIDDLE);
        s.w->button(QWizard::BackButton)->click();
        EXPECT_EQ(s.Template(), 231) << "nothing before it";
        EXPECT_FALSE(s.Enabled(1050)) << "the record boxes show the logger's channels";
        EXPECT_TRUE(s.Checked(1050));
        s.Click(1068);
        s.Type(1003, QStringLiteral("70"));
        s.Type(1004, QStringLiteral("10"));
        s.Next();
        EXPECT_EQ(s.Template(), 696);
        EXPECT_EQ(s.Page()->title(), QStringLiteral("第二步"));
        EXPECT_EQ(s.Buttons(), WIZ_BUTTONS_LAST);
        s.Click(1014);
        // Finish is refused while the number is missing. The sheet stays open, so the script can
        // fill in the number and finish again.
        s.Finish();
        EXPECT_TRUE(s.w->isVisible()) << "a call needs a number";
        s.Type(1001, QStringLiteral("13800000001"));
        s.Finish();
    });
    ASSERT_TRUE(WaitRequests(2));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"WRITE_SMS", "WRITE_ALARM"}));
    const Bytes sms = Data("WRITE_SMS");
    ASSERT_EQ(sms.size(), 64u);
    EXPECT_EQ(sms[0], 0);
    EXPECT_EQ(sms[2], 1);
    // The explicit length of 12 takes in the zero after the eleven digits, so the whole slot is
    // compared.
    EXPECT_EQ(std::string(sms.begin() + 3, sms.begin() + 15), std::string("13800000001\0", 12));
    EXPECT_TRUE(m_rig->Logger()->Memory().running) << "neither stopped nor cleared";

    // Refresh what the driver knows, then an alarm run without a change sends nothing.
    Frame()->RunCommand(ID_CONNECT);
    ASSERT_TRUE(WaitLinked());
    // Drops the requests of the reconnect, so that an empty list means the alarm run sent nothing.
    m_rig->Logger()->Log().Clear();
    Alarm([](Sheet& s) {
        s.Next();
        s.Finish();
    });
    MainFrameRig::Pump(300);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Frame()->LinkState & (LS_LINKED | LS_BUSY), LS_LINKED);
    EXPECT_TRUE(Frame()->Action(ID_DOWNLOAD)->isEnabled());

    // Cancel on either page, after a change: nothing.
    for (int page = 0; page < 2; ++page) {
        Alarm([page](Sheet& s) {
            // Each round changes the alarm of channel 2 anew, since the cancel before it discarded
            // the change.
            s.Click(1068);
            for (int k = 0; k < page; ++k)
                s.Next();
            s.Cancel();
        });
        MainFrameRig::Pump(300);
        EXPECT_TRUE(Requests().empty()) << "page " << page;
        EXPECT_EQ(Frame()->LinkState & (LS_LINKED | LS_BUSY), LS_LINKED);
    }
}

TEST_F(ConfigureWizardTest, AlarmCommandNeedsASecondGenerationLoggerWithAlarms)
{
    Start(Settings(2, 2, "display key clock noalarm"));
    // Configure stays enabled on this logger, so it is the noalarm feature and not the link that
    // disables the alarm command. The first generation case is checked in the next test.
    EXPECT_TRUE(Frame()->Action(ID_CONFIGURE_DEVICE)->isEnabled());
    EXPECT_FALSE(Frame()->Action(ID_ALARM_FUNCTION)->isEnabled());
}

TEST_F(ConfigureWizardTest, FirstGenerationWizardWritesNotesSettingsAndAlarms)
{
    Start(Settings(1, 2, "display key"));
    EXPECT_FALSE(Frame()->Action(ID_ALARM_FUNCTION)->isEnabled());
    Configure([](Sheet& s) {
        std::vector<int> templates;
        std::vector<int> buttons;
        // Notes template and buttons together on arrival at a page, so that a refused Next does
        // not add an entry.
        const auto seen = [&] {
            templates.push_back(s.Template());
            buttons.push_back(s.Buttons());
        };
        seen();
        s.Next();
        seen();
        EXPECT_EQ(s.Page()->title(), QStringLiteral("第一步"));
        EXPECT_EQ(s.Page()->subTitle(), S(523));
        s.Next();
        seen();
        // The boxes cannot be changed here, which is why the mask sent at the end is 0x03 for two
        // channels.
        EXPECT_FALSE(s.Enabled(1050)) << "every present channel is recorded";
        EXPECT_EQ(s.C<QLineEdit>(1054)->text(), QStringLiteral("8.0"));
        s.Type(1054, QStringLiteral("90"));
        s.Next();
        EXPECT_EQ(s.Template(), 147) << "upper limit above the range";
        s.Type(1054, QStringLiteral("9"));
        s.Next();
        seen();
        s.Pick(1040, 2); // key start forces a full stop
        s.Pick(1032, 1);
        EXPECT_EQ(s.C<QComboBox>(1032)->currentIndex(), 0);
        s.C<QPlainTextEdit>(1037)->setPlainText(QStringLiteral("Lab B"));
        EXPECT_FALSE(s.C<QPlainTextEdit>(1035)->isReadOnly());
        s.Next();
        seen();
        EXPECT_EQ(templates, (std::vector<int>{143, 146, 147, 148, 228}));
        EXPECT_EQ(buttons, (std::vector<int>{WIZ_BUTTONS_FIRST, WIZ_BUTTONS_MIDDLE, WIZ_BUTTONS_MIDDLE,
                                             WIZ_BUTTONS_MIDDLE, WIZ_BUTTONS_LAST}));
        s.Finish();
    });
    EXPECT_EQ(m_rig->Ui().messageIds(), std::vector<UINT>{529});
    ASSERT_TRUE(WaitRequests(5));
    // The first generation gets no clock or remote alarm request, and the settings are not read
    // back afterwards.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"STOP", "CLEAR", "WRITE_NOTES", "WRITE_RECORD_CONFIG",
                                                    "WRITE_ALARM"}));
    const Bytes notes = Data("WRITE_NOTES");
    ASSERT_EQ(notes.size(), 80u);
    EXPECT_EQ(Bytes(notes.begin(), notes.begin() + 40), Text40("Lab B"));
    const Bytes record = Data("WRITE_RECORD_CONFIG");
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record[0], 0x03) << "both channels recorded";
}

} // namespace
