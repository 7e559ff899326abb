// The main window, driven as a person would: its first paint, its menu, the
// keys that end it, help, placement, and the picture of a minimised window.
#include "app/design_app.h"
#include "app/design_dlg.h"
#include "figure/serif_figure.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/icon_resource.h"
#include "platform/qt/window_frame.h"
#include "res/resource.h"
#include "tests/gui_test_support.h"

#include <gtest/gtest.h>

#include <QMenuBar>

#include <vector>

namespace {

// Gives the main window to each test and takes it back after.
class MainWindowTest : public ::testing::Test {
protected:
    // Makes each test's dialog the application's main window so the framework finds it while it
    // runs; TearDown clears the pointer so no later test sees this fixture's dialog.
    void SetUp() override { AfxGetApp()->m_pMainWnd = &dlg; }
    void TearDown() override { AfxGetApp()->m_pMainWnd = nullptr; }

    // The Qt window behind the dialog's handle; meaningful only while DoModal runs, since the
    // handle is null once the dialog has ended.
    DialogWindow* Window() { return platform::DialogWindowOf(dlg.m_hWnd); }

    // Runs the main window with `step` inside its loop; returns DoModal's result.
    INT_PTR Run(std::function<void()> step)
    {
        // Queued before DoModal blocks in its own loop; Later's zero timer fires inside that loop
        // once the dialog is active, so `step` must end the dialog or DoModal never returns.
        Later(std::move(step));
        return dlg.DoModal();
    }

    CDesignDlg dlg;
};

// Also run at scale factors of 2 and 1.5: the client rectangle, the figure
// and its lines are in device pixels.
TEST_F(MainWindowTest, FirstPaintIsTheFramedFigure)
{
    // Filled inside the run and checked only after DoModal returns, so a failing check never
    // leaves the window open.
    QImage grabbed, expected;
    RECT rect{};
    QSize logical;
    qreal ratio = 0;
    Run([&] {
        QWidget* client = Window()->Client();
        dlg.GetClientRect(&rect);
        logical = client->size();
        ratio = client->devicePixelRatioF();
        grabbed = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The reference picture, drawn by the raster surface at the client rectangle's size, which
        // is in device pixels.
        expected = ExpectedClient(rect.right, rect.bottom);
        PressKey(Qt::Key_Escape);
    });
    ASSERT_FALSE(grabbed.isNull());
    // The device-pixel ratio is QT_SCALE_FACTOR, or 1 without it; at 1.5 a client 400 logical
    // pixels wide gives rect.right 600.
    EXPECT_EQ(ratio, qgetenv("QT_SCALE_FACTOR").isEmpty() ? 1.0 : qgetenv("QT_SCALE_FACTOR").toDouble());
    EXPECT_EQ(rect.right, qRound(logical.width() * ratio));
    EXPECT_EQ(rect.bottom, qRound(logical.height() * ratio));
    EXPECT_GT(grabbed.width(), 100);
    EXPECT_EQ(grabbed, expected);
    // Pixel (0, 0) lies on the black frame; a quarter of the way across row 1 lies inside it, on
    // the white ground.
    EXPECT_EQ(grabbed.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(grabbed.pixel(grabbed.width() / 4, 1), qRgb(255, 255, 255));
}

TEST_F(MainWindowTest, KeysAndCloseRequestsEndIt)
{
    struct Case {
        const char* name;
        std::function<void(CDesignDlg&, DialogWindow*)> act;
        INT_PTR result;
    };
    // Enter alone gives IDOK; Escape, the close box and File > Exit all give IDCANCEL.
    const Case cases[] = {
        {"Enter", [](CDesignDlg&, DialogWindow*) { PressKey(Qt::Key_Return); }, IDOK},
        {"Escape", [](CDesignDlg&, DialogWindow*) { PressKey(Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](CDesignDlg&, DialogWindow* w) { w->close(); }, IDCANCEL},
        {"File > Exit", [](CDesignDlg&, DialogWindow*) { ChooseMenuItem(Qt::Key_F, Qt::Key_X); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each case, made the main window for that run only.
        CDesignDlg main;
        AfxGetApp()->m_pMainWnd = &main;
        Later([&] { c.act(main, platform::DialogWindowOf(main.m_hWnd)); });
        EXPECT_EQ(main.DoModal(), c.result) << c.name;
        // However the window ended, its handle has been cleared.
        EXPECT_EQ(main.m_hWnd, nullptr) << c.name;
    }
}

TEST_F(MainWindowTest, InitInstanceRunsTheMainWindowAndReturnsFalse)
{
    // Starting from no main window shows that InitInstance sets one itself.
    AfxGetApp()->m_pMainWnd = nullptr;
    CWnd* mainDuringRun = nullptr;
    QString caption;
    Later([&] {
        mainDuringRun = AfxGetMainWnd();
        caption = QApplication::activeWindow()->windowTitle();
        PressKey(Qt::Key_Escape);
    });
    // InitInstance runs the main window to its end and then returns FALSE.
    EXPECT_FALSE(AfxGetApp()->InitInstance());
    EXPECT_NE(mainDuringRun, nullptr);
    EXPECT_EQ(caption, "Vellorin");
    // Cleared again once the window has ended.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(AfxGetApp()->ExitInstance(), 0);
}

TEST_F(MainWindowTest, F1AsksForTheMainWindowsTopicNextToTheProgram)
{
    MessageBoxSeen seen;
    HelpRequests help;
    size_t afterModifiers = 0;
    Run([&] {
        // F1 with Shift, Control or Alt must ask for no help; the count is taken before the
        // message box watcher is armed.
        for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
            PressKey(Qt::Key_F1, modifier);
        afterModifiers = help.requests.size();
        // Armed before plain F1: HelpRequests' launcher returns false, so the window reports the
        // failure in a message box, which this watcher reads and accepts with Enter.
        AcceptNextMessageBox(&seen);
        PressKey(Qt::Key_F1);
        PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(afterModifiers, 0u);
    ASSERT_EQ(help.requests.size(), 1u);
    const HelpRequests::Request& request = help.requests.back();
    EXPECT_EQ(request.data, 0x20066u);
    EXPECT_EQ(request.command, HELP_CONTEXT);
    std::string file = request.file;
    // The last 13 characters are the slash and the help file's name, so the file is looked for in
    // the program's folder.
    EXPECT_EQ(file.substr(file.size() - 13), "/Vellorin.HLP");
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, "Failed to launch help.");
    EXPECT_EQ(seen.title, "Vellorin");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
}

TEST_F(MainWindowTest, MenuHoldsFileAndDesignAndNothingIsGreyed)
{
    QStringList texts;
    bool allEnabled = true;
    Run([&] {
        // Each top-level menu, then its items with separators written as "-", so the list compares
        // against the whole layout in order.
        for (QAction* menu : Window()->MenuBar()->actions()) {
            texts << menu->text();
            for (QAction* item : menu->menu()->actions()) {
                texts << (item->isSeparator() ? "-" : item->text());
                allEnabled = allEnabled && item->isEnabled();
            }
        }
        PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(texts, (QStringList{"&File", "&Print", "-", "E&xit", "&Design", "&Options..."}));
    EXPECT_TRUE(allEnabled);
}

TEST_F(MainWindowTest, FillsTheFullScreenClientSizeCentredInTheWorkArea)
{
    // The expected outer size is the full-screen client size; the expected position is where
    // CenterRect puts that rectangle in the work area.
    RECT outer{}, work = platform::WorkArea();
    int width = GetSystemMetrics(SM_CXFULLSCREEN), height = GetSystemMetrics(SM_CYFULLSCREEN);
    Run([&] {
        dlg.GetWindowRect(&outer);
        PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(outer.right - outer.left, width);
    EXPECT_EQ(outer.bottom - outer.top, height);
    RECT centred = platform::CenterRect(outer, work, work);
    EXPECT_EQ(outer.left, centred.left);
    EXPECT_EQ(outer.top, centred.top);
}

TEST_F(MainWindowTest, MinimisedItPaintsTheIconCentredWithTruncatingHalves)
{
    // A client area of 200 x 20: the icon at ((200 - 31) / 2, (20 - 31) / 2),
    // that is (84, -5): the halves truncate toward zero, not down to -6.
    QImage grabbed;
    RECT client{};
    Run([&] {
        DialogWindow* window = Window();
        // The outer size adds the frame's margins and the menu bar's height so the client comes
        // out exactly 200 x 20.
        int menuHeight = window->MenuBar()->sizeHint().height();
        QMargins frame = platform::WindowFrameOf(window, false);
        dlg.MoveWindow(0, 0, 200 + frame.left() + frame.right(), 20 + menuHeight + frame.top() + frame.bottom(), FALSE);
        // Grabbed while minimised, when the client shows the icon instead of the figure, and
        // restored before Escape.
        window->showMinimized();
        dlg.GetClientRect(&client);
        grabbed = window->Client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        window->showNormal();
        PressKey(Qt::Key_Escape);
    });
    ASSERT_EQ(client.right, 200);
    ASSERT_EQ(client.bottom, 20);
    QImage icon = platform::LoadIconResource(IDR_MAINFRAME)->big;
    int matching = 0, opaque = 0;
    // Client rows 0 to 19 show icon rows 5 to 24, as the icon's top sits at -5; client columns
    // from 84 show icon columns 0 to 31.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 32; ++x) {
            QRgb pixel = icon.pixel(x, y + 5);
            // Only fully opaque icon pixels are compared, with alpha forced to 255 to match the
            // RGB32 grab.
            if (qAlpha(pixel) == 255) {
                ++opaque;
                matching += grabbed.pixel(84 + x, y) == (pixel | 0xFF000000);
            }
        }
    // More than 500 opaque pixels, so the match cannot pass on a nearly empty icon.
    EXPECT_GT(opaque, 500);
    EXPECT_EQ(matching, opaque);
}

TEST_F(MainWindowTest, DragPictureIsTheApplicationIcon)
{
    HICON icon = nullptr;
    Run([&] {
        // The message's result is the icon handle, cast back from the integer result.
        icon = reinterpret_cast<HICON>(dlg.SendMessage(WM_QUERYDRAGICON));
        PressKey(Qt::Key_Escape);
    });
    // The same handle LoadIcon gives, with a 32 x 32 big picture and a 16 x 16 small one.
    EXPECT_EQ(icon, AfxGetApp()->LoadIcon(IDR_MAINFRAME));
    EXPECT_FALSE(icon->big.isNull());
    EXPECT_EQ(icon->big.size(), QSize(32, 32));
    EXPECT_EQ(icon->small.size(), QSize(16, 16));
}

} // namespace

// The framework starts as if the program file were Vellorin in the test's folder, which is where
// F1's help file is expected.
int main(int argc, char** argv) { return RunGuiTests(argc, argv, "Vellorin"); }
