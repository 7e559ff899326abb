// The framework layer on its own: command routing, failures in handlers,
// modal dialogs, data exchange, repainting, keys and help, the end of the process.
#include "platform/framework.h"
#include "platform/qt/afx_main.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/pixel_memory.h"
#include "platform/qt/teardown_deadline.h"
#include "tests/gui_test_support.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr UINT kPlainDialog = 500;
constexpr UINT kFieldDialog = 501;
constexpr int kField = 10;
constexpr int kButton = 11;
constexpr int IDABORT_TEST = 3;

// Laid out as a resource script.
// clang-format off
const ResourceTable kResources = {
    .dialogs = {
        {kPlainDialog, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0,
         0, 0, 200, 100, 0, "Plain", "MS Sans Serif", 8, 0, false, 1, {}},
        {kFieldDialog, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0,
         0, 0, 120, 60, 0, "Fields", "MS Sans Serif", 8, 0, false, 1,
         {
             {kButton, ControlClass::Button, "&Go", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 4, 40, 40, 14},
             {kField, ControlClass::Edit, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 4, 4, 60, 12},
             {IDOK, ControlClass::Button, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 60, 40, 40, 14},
         }},
    },
    .menus = {},
    .icons = {},
    .strings = {},
    .version = {"1, 0, 0, 1", "1, 0, 0, 1", "Test", "Test", "Test", "Test.EXE", "", "", 0x0409, 1200},
    .desktopId = nullptr,
};
// clang-format on

} // namespace

const ResourceTable& AfxProgramResources() { return kResources; }

namespace {

class TestApp : public CWinApp {
public:
    void OnAppCommand() { ++appCommands; }
    int appCommands = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(0x8001, TestApp::OnAppCommand)
    ON_COMMAND(0x0101, TestApp::OnAppCommand)
    ON_COMMAND(0xF001, TestApp::OnAppCommand)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

TestApp theTestApp;

class BaseDlg : public CDialog {
public:
    using CDialog::CDialog;
    void OnBase() { ++baseCommands; }
    int baseCommands = 0;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseDlg, CDialog)
    ON_COMMAND(0x8002, BaseDlg::OnBase)
    ON_COMMAND(0x8003, BaseDlg::OnBase)
END_MESSAGE_MAP()

// Binds a control that its template lacks.
class BrokenDlg : public CDialog {
public:
    BrokenDlg()
        : CDialog(kPlainDialog)
    {
    }
    CEdit m_editMissing;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 77, m_editMissing); }
};

class TestDlg : public BaseDlg {
public:
    explicit TestDlg(UINT id = kPlainDialog, CWnd* parent = nullptr)
        : BaseDlg(id, parent)
    {
    }
    void OnOwn() { ++ownCommands; }
    void OnOutOfMemory() { throw std::bad_alloc(); }
    void OnNoResource() { throw CResourceException(); }
    void OnOtherFailure() { throw std::runtime_error("inner text"); }
    void OnGo() { ++goClicks; }
    void OnOpenBroken()
    {
        BrokenDlg broken;
        broken.DoModal();
    }
    void OnPaint()
    {
        ++paints;
        CPaintDC dc(this);
    }

    int ownCommands = 0;
    int goClicks = 0;
    int paints = 0;
    CEdit m_editField;
    std::vector<int> commands;

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        if (m_nIDTemplate == kFieldDialog)
            DDX_Control(dx, kField, m_editField);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(static_cast<int>(wParam & 0xFFFF));
        return BaseDlg::OnCommand(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDlg, BaseDlg)
    ON_WM_PAINT()
    ON_COMMAND(0x8003, TestDlg::OnOwn)
    ON_COMMAND(0x8010, TestDlg::OnOutOfMemory)
    ON_COMMAND(0x8011, TestDlg::OnNoResource)
    ON_COMMAND(0x8012, TestDlg::OnOtherFailure)
    ON_BN_CLICKED(kButton, TestDlg::OnGo)
    ON_COMMAND(0x8013, TestDlg::OnOpenBroken)
END_MESSAGE_MAP()

LRESULT Command(CWnd& wnd, UINT id) { return wnd.SendMessage(WM_COMMAND, id, 0); }

QWidget* Window(CWnd& wnd) { return wnd.m_hWnd ? wnd.m_hWnd->widget.data() : nullptr; }

TEST(CommandRouting, OwnMapThenBaseMapsThenTheApplicationForCommandIdsOnly)
{
    TestDlg dlg;
    theTestApp.appCommands = 0;
    Command(dlg, 0x8003); // the class's own entry wins over its base's
    EXPECT_EQ(dlg.ownCommands, 1);
    EXPECT_EQ(dlg.baseCommands, 0);
    Command(dlg, 0x8002);
    EXPECT_EQ(dlg.baseCommands, 1);
    Command(dlg, 0x8001);
    EXPECT_EQ(theTestApp.appCommands, 1);
    Command(dlg, 0x0101); // a control id stays with the window
    Command(dlg, 0xF001); // so does a system command
    EXPECT_EQ(theTestApp.appCommands, 1);
}

TEST(CommandRouting, FailuresInHandlersAreReportedAndTheProgramGoesOn)
{
    TestDlg dlg;
    const std::pair<UINT, const char*> cases[] = {
        {0x8010, "Out of memory."},
        {0x8011, "A required resource was unavailable."},
        {0x8012, "Command failed."},
    };
    for (auto [id, text] : cases) {
        MessageBoxSeen seen;
        AcceptNextMessageBox(&seen);
        Command(dlg, id);
        EXPECT_TRUE(seen.shown) << text;
        EXPECT_EQ(seen.text.toStdString(), text);
        EXPECT_EQ(seen.title.toStdString(), theTestApp.m_pszAppName);
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
    }
    Command(dlg, 0x8003);
    EXPECT_EQ(dlg.ownCommands, 1);
}

TEST(Application, NamesComeFromTheProgramFile)
{
    // This program runs as if its file were "Test" in the test's folder.
    std::string help = theTestApp.m_pszHelpFilePath;
    EXPECT_STREQ(theTestApp.m_pszAppName, "Test");
    EXPECT_EQ(help.substr(help.size() - 9), "/Test.HLP");
    EXPECT_EQ(AfxGetApp(), &theTestApp);
}

TEST(Placement, CentringRule)
{
    struct Case {
        RECT window, area, work, expected;
    };
    const Case cases[] = {
        // The main window: 1024 x 719 centred in a work area of 1024 x 738.
        {{0, 0, 1024, 719}, {0, 0, 1024, 738}, {0, 0, 1024, 738}, {0, 10, 1024, 729}},
        // Odd sizes truncate toward zero.
        {{0, 0, 101, 51}, {0, 0, 300, 200}, {0, 0, 300, 200}, {100, 75, 201, 126}},
        // Over an owner near the edge: kept inside the work area.
        {{0, 0, 300, 200}, {-100, -50, 100, 50}, {0, 0, 1024, 738}, {0, 0, 300, 200}},
        {{0, 0, 300, 200}, {900, 600, 1100, 800}, {0, 0, 1024, 738}, {724, 538, 1024, 738}},
        // A work area that does not start at the origin.
        {{0, 0, 100, 100}, {50, 30, 450, 330}, {50, 30, 450, 330}, {200, 130, 300, 230}},
    };
    for (const Case& c : cases) {
        RECT r = platform::CenterRect(c.window, c.area, c.work);
        EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom),
                  std::tie(c.expected.left, c.expected.top, c.expected.right, c.expected.bottom));
    }
}

TEST(Text, FormatUsesAPointAndHasNoLengthLimit)
{
    std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    CString text;
    text.Format("%.3f", 2.5);
    EXPECT_STREQ(text, "2.500");
    text.Format("%.1f", 1e308);
    EXPECT_EQ(text.GetLength(), 309 + 2);
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(ModalDialog, OwnerTakesNoInputWhileItRunsAndTheWindowGoesAfterwards)
{
    TestDlg owner;
    theTestApp.m_pMainWnd = &owner;
    bool ownerEnabledInside = true, ownerEnabledInOwnLoop = false;
    bool boundInside = false;
    int nativePartsInside = -1;
    INT_PTR innerResult = 0;
    TestDlg inner(kFieldDialog);
    Later([&] {
        ownerEnabledInOwnLoop = owner.IsWindowEnabled();
        Later([&] {
            ownerEnabledInside = owner.IsWindowEnabled();
            boundInside = inner.m_editField.m_hWnd != nullptr;
            // The owned window's native handle gives the owner's parts none:
            // on X11 a part with one takes the keys while under the pointer.
            auto parts = Window(owner)->findChildren<QWidget*>();
            nativePartsInside = static_cast<int>(std::count_if(parts.begin(), parts.end(), [](QWidget* part) {
                return !part->isWindow() && part->internalWinId() != 0;
            }));
            // Keys and clicks on the disabled owner do nothing.
            QTest::keyClick(Window(owner), Qt::Key_Escape);
            inner.EndDialog(IDOK);
        });
        innerResult = inner.DoModal();
        owner.EndDialog(IDCANCEL);
    });
    INT_PTR result = owner.DoModal();
    theTestApp.m_pMainWnd = nullptr;

    EXPECT_TRUE(ownerEnabledInOwnLoop);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(boundInside);
    EXPECT_EQ(nativePartsInside, 0);
    EXPECT_EQ(innerResult, IDOK);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(owner.IsWindowEnabled() || owner.m_hWnd == nullptr);
    EXPECT_EQ(owner.m_hWnd, nullptr);
    EXPECT_EQ(inner.m_hWnd, nullptr);
    EXPECT_EQ(inner.m_editField.m_hWnd, nullptr);
    EXPECT_EQ(std::count(owner.commands.begin(), owner.commands.end(), IDCANCEL), 0)
        << "Escape reached the disabled owner";
}

TEST(ModalDialog, ADialogThatFailsToStartLeavesNothingBehind)
{
    TestDlg owner;
    theTestApp.m_pMainWnd = &owner;
    MessageBoxSeen seen;
    bool ownerEnabled = false, ownerInnermost = false;
    Later([&] {
        AcceptNextMessageBox(&seen);
        Command(owner, 0x8013);
        ownerEnabled = owner.IsWindowEnabled();
        ownerInnermost = CDialog::InnermostModal() == &owner;
        owner.EndDialog(IDOK);
    });
    owner.DoModal();
    theTestApp.m_pMainWnd = nullptr;
    EXPECT_EQ(seen.text, "A required resource was unavailable.");
    EXPECT_TRUE(ownerEnabled);
    EXPECT_TRUE(ownerInnermost);
}

// A program whose resources lack a dialog is broken: DoModal gives -1, and
// says why rather than leave the program to end without a word.
TEST(ModalDialog, MissingTemplateGivesMinusOneAndSaysWhy)
{
    static QString said;
    said.clear();
    QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { said += text; });
    TestDlg dlg(999);
    EXPECT_EQ(dlg.DoModal(), -1);
    qInstallMessageHandler(previous);
    EXPECT_EQ(said.toStdString(), "no dialog template 999 in the program's resources");
}

TEST(ModalDialog, KeysBecomeCommands)
{
    struct Case {
        const char* name;
        std::function<void(TestDlg&)> act;
        int result;
        int goClicks;
    };
    const Case cases[] = {
        {"Enter in a field presses the default button", [](TestDlg&) { PressKey(Qt::Key_Return); }, IDOK, 0},
        {"Escape is Cancel", [](TestDlg&) { PressKey(Qt::Key_Escape); }, IDCANCEL, 0},
        {"a close request is Cancel", [](TestDlg& d) { Window(d)->close(); }, IDCANCEL, 0},
        {"Enter on a focused button presses it",
         [](TestDlg& d) {
             PressKey(Qt::Key_Tab, Qt::ShiftModifier); // from the field back to Go
             PressKey(Qt::Key_Return);
             d.EndDialog(IDABORT_TEST);
         },
         IDABORT_TEST, 1},
        {"the mnemonic presses its button",
         [](TestDlg& d) {
             PressKey(Qt::Key_G, Qt::AltModifier);
             (void)QTest::qWaitFor([&d] { return d.goClicks > 0; }); // the button shows its press first
             d.EndDialog(IDABORT_TEST);
         },
         IDABORT_TEST, 1},
    };
    for (const Case& c : cases) {
        TestDlg dlg(kFieldDialog);
        Later([&] {
            // The first tab stop in template order has the focus, its text selected.
            auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
            EXPECT_TRUE(button && button->text() == "&Go") << c.name;
            PressKey(Qt::Key_Tab);
            EXPECT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << c.name;
            c.act(dlg);
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        EXPECT_EQ(dlg.goClicks, c.goClicks) << c.name;
    }
}

TEST(ModalDialog, F1AsksForTheTopicOfTheDialogAndReportsThatNoViewerStarts)
{
    TestDlg dlg;
    theTestApp.m_pMainWnd = &dlg;
    MessageBoxSeen seen;
    HelpRequests help;
    size_t afterModifiers = 0;
    Later([&] {
        PressKey(Qt::Key_F1, Qt::ShiftModifier);
        PressKey(Qt::Key_F1, Qt::ControlModifier);
        PressKey(Qt::Key_F1, Qt::AltModifier);
        afterModifiers = help.requests.size();
        AcceptNextMessageBox(&seen);
        PressKey(Qt::Key_F1);
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
    theTestApp.m_pMainWnd = nullptr;
    EXPECT_EQ(afterModifiers, 0u);
    ASSERT_EQ(help.requests.size(), 1u);
    const HelpRequests::Request& request = help.requests.back();
    EXPECT_EQ(request.file, theTestApp.m_pszHelpFilePath);
    EXPECT_EQ(request.command, HELP_CONTEXT);
    EXPECT_EQ(request.data, 0x20000u + kPlainDialog);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, "Failed to launch help.");
}

TEST(Painting, RedrawWindowWithUpdateNowPaintsBeforeItReturns)
{
    TestDlg dlg;
    int paintsBefore = -1, paintsAfter = -1;
    Later([&] {
        QApplication::processEvents();
        paintsBefore = dlg.paints;
        dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        paintsAfter = dlg.paints;
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(paintsAfter, paintsBefore + 1);
}

// Pictures live in memory of their own: laid out as Qt lays out an image of
// that size and format, every row of it can be written, and a copy written
// otherwise has memory of its own.
TEST(PixelMemory, ImagesAreLaidOutAsQtsOwn)
{
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8, QImage::Format_Mono})
        for (QSize size : {QSize(1, 1), QSize(37, 5), QSize(1023, 3)}) {
            QImage image = platform::ImageInPixelMemory(size, format);
            QImage plain(size, format);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), size);
            EXPECT_EQ(image.format(), format);
            EXPECT_EQ(image.bytesPerLine(), plain.bytesPerLine());
            // Filled, then a copy filled otherwise, each the same as Qt's own.
            QImage copy, plainCopy;
            for (auto [picture, other] : {std::pair{&image, &copy}, std::pair{&plain, &plainCopy}}) {
                picture->fill(0u);
                *other = *picture;
                other->fill(~0u);
            }
            // The bytes of the pixels, row by row; a row's padding is not filled.
            auto bytes = [](const QImage& picture) {
                std::vector<uchar> pixels;
                qsizetype row = (qsizetype(picture.width()) * picture.depth() + 7) / 8;
                for (int y = 0; y < picture.height(); ++y)
                    pixels.insert(pixels.end(), picture.constScanLine(y), picture.constScanLine(y) + row);
                return pixels;
            };
            EXPECT_EQ(bytes(image), bytes(plain));
            EXPECT_EQ(bytes(copy), bytes(plainCopy));
            EXPECT_NE(bytes(copy), bytes(image));
        }
    EXPECT_TRUE(platform::ImageInPixelMemory(QSize(0, 4), QImage::Format_RGB32).isNull());
}

// How a child process running `steps` ends: its exit status, -1 when a
// signal ended it, or -2 when it still ran after a minute (then it is killed).
int ChildEnd(const std::function<void()>& steps)
{
    pid_t child = fork();
    if (child == 0) {
        steps();
        _exit(99);
    }
    int status = 0;
    auto since = std::chrono::steady_clock::now();
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - since > std::chrono::minutes(1)) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Last steps that never return still end the process, with the program's
// status; a deadline let go in time ends nothing, not even later.
TEST(TeardownDeadline, EndsAProcessWhoseLastStepsHangWithTheProgramsStatus)
{
    EXPECT_EQ(ChildEnd([] {
                  platform::TeardownDeadline deadline(std::chrono::milliseconds(100), 7);
                  for (;;)
                      pause();
              }),
              7);
    EXPECT_EQ(ChildEnd([] {
                  {
                      platform::TeardownDeadline deadline(std::chrono::milliseconds(50), 7);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(300));
                  _exit(3);
              }),
              3);
}

} // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv, "Test"); }
