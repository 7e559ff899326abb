// The settings dialog, opened from the main window's menu and driven by keys
// as a person would: what it shows, what it stores, when the figure repaints.
#include "app/design_dlg.h"
#include "figure/serif_figure.h"
#include "platform/qt/dialog_window.h"
#include "res/resource.h"
#include "tests/gui_test_support.h"
#include "tests/scoped_design_params.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace {

// The main window, watched: every paint is noted with the parameters it used
// and whether the settings dialog was open at the time.
class WatchedDesignDlg : public CDesignDlg {
public:
    // One entry is recorded for each WM_PAINT the watched window handles. duringSettings separates
    // paints made while the settings dialog is the innermost modal from the main window's own
    // paints, and picture holds the client's pixels for comparison with the expected raster.
    struct Paint {
        bool duringSettings;
        double ratio;
        double offset;
        QImage picture;
    };
    // Grows by one per paint, in the order the paints were handled; tests compare its size before
    // and after an action to count the repaints that action caused.
    std::vector<Paint> paints;

protected:
    // The base class paints first, so the client image taken afterwards holds the finished figure.
    // QImage::copy detaches the snapshot, so later paints cannot change a recorded picture.
    void OnWatchedPaint()
    {
        OnPaint();
        // The running dialog is matched by its template id in m_nIDHelp. When no dialog runs, or a
        // different one does (the main window's own modal loop included), the paint counts as
        // outside the settings.
        CDialog* running = CDialog::InnermostModal();
        DialogWindow* window = platform::DialogWindowOf(m_hWnd);
        // The parameters recorded are the globals at paint time, so a paint caused by OK shows the
        // values OK has just stored.
        paints.push_back({running && running->m_nIDHelp == IDD_SETTINGS, g_dRatio, g_dAngleOffset,
                          window->Client()->Image().copy()});
    }
    DECLARE_MESSAGE_MAP()
};

// Routes WM_PAINT to OnWatchedPaint in place of the base handler, so every paint of this window
// goes through the recording.
BEGIN_MESSAGE_MAP(WatchedDesignDlg, CDesignDlg)
    {WM_PAINT, 0, 0, static_cast<CommandHandler>(&WatchedDesignDlg::OnWatchedPaint), nullptr},
END_MESSAGE_MAP()

// The settings dialog's widgets, found by their ids.
struct SettingsView {
    // The settings dialog's platform window, used for its focus, its close box, its title and its
    // geometry.
    DialogWindow* window;
    QLineEdit* ratio;
    QLineEdit* offset;
    QLineEdit* penWidth;
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* defaults;
};

// Each control is looked up by its resource id. qobject_cast yields null when a control's widget
// is not of the expected Qt type.
SettingsView ViewOf(CDialog* dialog)
{
    DialogWindow* window = platform::DialogWindowOf(dialog->m_hWnd);
    auto widget = [window](int id) { return window->Control(id)->widget.data(); };
    return {window,
            qobject_cast<QLineEdit*>(widget(IDC_RATIO)),
            qobject_cast<QLineEdit*>(widget(IDC_ANGLE_OFFSET)),
            qobject_cast<QLineEdit*>(widget(IDC_PEN_WIDTH)),
            qobject_cast<QPushButton*>(widget(IDOK)),
            qobject_cast<QPushButton*>(widget(IDCANCEL)),
            qobject_cast<QPushButton*>(widget(IDC_DEFAULTS))};
}

// Runs `step` once the dialog with this template is the one running.
void WhenDialogRuns(UINT templateId, const std::function<void()>& step)
{
    // The condition also requires m_hWnd, because the step reaches the dialog's widgets through
    // its window handle.
    WhenReady(
        [templateId] {
            CDialog* dialog = CDialog::InnermostModal();
            return dialog && dialog->m_nIDHelp == templateId && dialog->m_hWnd;
        },
        [step] {
            // Waiting for the dialog's widget to become active makes the step's key presses go to
            // the dialog, not to the window that held focus before.
            WaitUntilActive(CDialog::InnermostModal()->m_hWnd->widget);
            step();
        });
}

// Lets pending events, and the paints they cause, run: a window's update
// waits for the next frame, and a paint that should not come has no moment
// to wait for.
void Settle() { QTest::qWait(20); }

// Replaces a field's text as a person does: tab to it, which selects it all, then type.
void TypeInto(QLineEdit* field, const QString& text)
{
    // Eight presses exceed the dialog's cycle of five focus stops (see the tab-order test below).
    // A field still not reached by then fails the assertion instead of the loop running on.
    for (int i = 0; i < 8 && QApplication::focusWidget() != field; ++i)
        PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), field);
    // Tabbing into a line edit selects all its text. This check ensures Delete empties the field,
    // so the typed text replaces the shown value rather than joining it.
    ASSERT_EQ(field->selectedText(), field->text());
    PressKey(Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

class SettingsDialogTest : public ::testing::Test {
protected:
    // Makes this watched window the one the application code finds as its main window. TearDown
    // clears the pointer before main is destroyed with the fixture.
    void SetUp() override { AfxGetApp()->m_pMainWnd = &main; }
    void TearDown() override { AfxGetApp()->m_pMainWnd = nullptr; }

    // Runs the main window, opens Design > Options... by its access keys and
    // runs `inDialog` there; `afterDialog` runs in the main window once the
    // dialog has ended (or while it stays open, if `inDialog` leaves it so).
    void RunSettings(
        std::function<void(SettingsView&)> inDialog, std::function<void()> afterDialog = [] {})
    {
        // The queued work runs inside main.DoModal below. The captures by reference stay valid
        // because DoModal returns only after this work has ended its loop.
        Later([&] {
            // Registered before the menu item is chosen, because choosing it enters the dialog's
            // modal loop, and the step has to run inside that loop.
            WhenDialogRuns(IDD_SETTINGS, [&] {
                SettingsView view = ViewOf(CDialog::InnermostModal());
                // Lets the dialog's opening paints and focus changes settle before inDialog reads
                // texts or counts paints.
                Settle();
                inDialog(view);
            });
            // D then O are the access keys for Design > Options...; afterDialog runs only once
            // this call returns.
            ChooseMenuItem(Qt::Key_D, Qt::Key_O);
            afterDialog();
            // Escape ends the main window's modal loop, which lets RunSettings return.
            PressKey(Qt::Key_Escape);
        });
        main.DoModal();
    }

    // Counts only the paints made while the settings dialog was innermost, ignoring the main
    // window's paints before and after it.
    size_t PaintsDuringSettings() const
    {
        return size_t(std::count_if(main.paints.begin(), main.paints.end(),
                                    [](const auto& paint) { return paint.duringSettings; }));
    }

    // Declared before main, so it is destroyed after main and the globals get their old values
    // back only once the window is gone. Each test starts from a default-constructed DesignParams.
    ScopedDesignParams defaults;
    WatchedDesignDlg main;
};

// ContinueModal becomes false once the dialog has been ended, so a dialog that is still innermost
// but closing counts as closed.
bool DialogOpen()
{
    CDialog* dialog = CDialog::InnermostModal();
    return dialog && dialog->m_nIDHelp == IDD_SETTINGS && dialog->ContinueModal();
}

TEST_F(SettingsDialogTest, FirstOpeningShowsTheDefaultsWithTheFocusOnOK)
{
    QString ratio, offset, penWidth;
    bool penEnabled = true, mainEnabled = true, focusOnOk = false;
    RunSettings([&](SettingsView& view) {
        ratio = view.ratio->text();
        offset = view.offset->text();
        penWidth = view.penWidth->text();
        penEnabled = view.penWidth->isEnabled();
        focusOnOk = QApplication::focusWidget() == view.ok;
        mainEnabled = main.IsWindowEnabled();
        PressKey(Qt::Key_Escape);
    });
    // The ratio is shown with three decimals and the offset with one; the pen width is shown empty
    // and disabled.
    EXPECT_EQ(ratio, "0.700");
    EXPECT_EQ(offset, "0.0");
    EXPECT_EQ(penWidth, "");
    EXPECT_FALSE(penEnabled);
    EXPECT_TRUE(focusOnOk);
    // The main window is disabled while the dialog runs. Afterwards it is either enabled again or
    // already destroyed.
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(main.m_hWnd == nullptr || main.IsWindowEnabled());
}

// A dialog or a menu that opens and closes, and the changes of activation
// they bring, leave the figure's pixels as they were: only OK repaints.
TEST_F(SettingsDialogTest, OnlyOkRepaintsTheFigure)
{
    // Each note settles first, so a paint caused by the previous step arrives before the count is
    // taken.
    std::vector<std::pair<std::string, size_t>> counts;
    auto note = [&](const char* moment) {
        Settle();
        counts.emplace_back(moment, main.paints.size());
    };
    Later([&] {
        (void)QTest::qWaitFor([&] { return !main.paints.empty(); });
        note("shown");
        WhenDialogRuns(IDD_SETTINGS, [&] {
            note("settings open");
            PressKey(Qt::Key_Escape);
        });
        ChooseMenuItem(Qt::Key_D, Qt::Key_O);
        note("settings cancelled");
        // Alt+F opens a menu of the main window; the next wait lasts until its popup shows.
        PressKey(Qt::Key_F, Qt::AltModifier);
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; });
        note("menu open");
        PressKey(Qt::Key_Escape);
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
        note("menu closed");
        WhenDialogRuns(IDD_SETTINGS, [&] { PressKey(Qt::Key_Return); });
        ChooseMenuItem(Qt::Key_D, Qt::Key_O);
        note("settings accepted");
        main.EndDialog(IDCANCEL);
    });
    main.DoModal();
    // Six notes are taken, one for each moment, from "shown" to "settings accepted".
    ASSERT_EQ(counts.size(), 6u);
    size_t shown = counts[0].second;
    EXPECT_GE(shown, 1u);
    // Moments 1 to 4 come before any OK, and each must leave the count where the first showing
    // left it.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(counts[i].second, shown) << "paints once " << counts[i].first;
    EXPECT_EQ(counts[5].second, shown + 1) << "OK paints the figure once";
}

TEST_F(SettingsDialogTest, OkRepaintsTheMainWindowBeforeTheDialogCloses)
{
    size_t before = 0;
    RunSettings([&](SettingsView& view) {
        TypeInto(view.ratio, "0.6");
        // Taken after typing and before Return, so main.paints[before] is the first paint that OK
        // caused.
        before = main.paints.size();
        PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(g_dRatio, 0.6);
    ASSERT_GT(main.paints.size(), before);
    const WatchedDesignDlg::Paint& paint = main.paints[before];
    // True means the repaint ran while the settings dialog was still the innermost modal, that is,
    // before it closed.
    EXPECT_TRUE(paint.duringSettings);
    EXPECT_EQ(paint.ratio, 0.6);

    // The picture is the raster surface's for the new parameters.
    EXPECT_EQ(paint.picture, ExpectedClient(paint.picture.width(), paint.picture.height()));
}

// A typed ratio and offset, then OK: what is stored, whether the dialog stays
// open, and whether OK repainted the main window.
TEST_F(SettingsDialogTest, TypedTextsAndWhatOkDoesWithThem)
{
    // No case's text produces this value, so any stored value other than -99 shows that the field
    // was written.
    constexpr double kKeep = -99; // the value the test starts from, to see what changed
    struct Case {
        const char* ratio;  // null: left as shown
        const char* offset; // null: left as shown
        double storedRatio;
        double storedOffset;
        bool staysOpen;
    };
    // Reading stops at the first character that is not part of a number: "0.5abc" gives 0.5, and
    // "0,5" gives 0.0. "1e400" overflows to infinity. Empty, blank or letters-only text is refused
    // and leaves the dialog open. The last two cases show the ratio is stored even when the offset
    // is then refused.
    const Case cases[] = {
        {"0.6", nullptr, 0.6, kKeep, false}, // the offset's shown text "-99.0" reads back the same
        {"0.5abc", nullptr, 0.5, kKeep, false},
        {"0,5", nullptr, 0.0, kKeep, false},
        {"  0.65", "12.34", 0.65, 12.34, false},
        {"-0.25", "-45", -0.25, -45, false},
        {"0", "0", 0.0, 0.0, false},
        {"1e400", "-1e400", std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), false},
        {"", nullptr, kKeep, kKeep, true},
        {"   ", nullptr, kKeep, kKeep, true},
        {"abc", nullptr, kKeep, kKeep, true},
        {"0.5", "", 0.5, kKeep, true}, // the ratio is stored, the offset is not
        {"0.5", "x", 0.5, kKeep, true},
    };
    for (const Case& c : cases) {
        // A fresh window per case, so its paint list starts empty. It becomes the main window the
        // same way the fixture's does.
        WatchedDesignDlg watched;
        AfxGetApp()->m_pMainWnd = &watched;
        // Both globals start at kKeep for every case and get their previous values back when the
        // case ends.
        ScopedDesignParams keep({kKeep, kKeep});
        bool open = false;
        size_t okPaints = 0;
        Later([&] {
            WhenDialogRuns(IDD_SETTINGS, [&] {
                SettingsView view = ViewOf(CDialog::InnermostModal());
                if (c.ratio)
                    TypeInto(view.ratio, c.ratio);
                if (c.offset)
                    TypeInto(view.offset, c.offset);
                // Moves focus off the field without editing it, so the click on OK is what reads
                // the typed text.
                PressKey(Qt::Key_Tab, Qt::ShiftModifier); // leave the field, keep the text
                Settle();
                size_t before = watched.paints.size();
                QTest::mouseClick(view.ok, Qt::LeftButton);
                // Counts only the paints made before the click's handling returns, which is where
                // OK's repaint comes (see OkRepaintsTheMainWindowBeforeTheDialogCloses).
                okPaints = watched.paints.size() - before;
                open = DialogOpen();
                // When OK refuses a text, Cancel closes the dialog so that the menu call returns.
                if (open)
                    QTest::mouseClick(view.cancel, Qt::LeftButton);
            });
            ChooseMenuItem(Qt::Key_D, Qt::Key_O);
            PressKey(Qt::Key_Escape);
        });
        watched.DoModal();
        EXPECT_EQ(g_dRatio, c.storedRatio) << c.ratio;
        EXPECT_EQ(g_dAngleOffset, c.storedOffset) << c.ratio;
        EXPECT_EQ(open, c.staysOpen) << c.ratio;
        // OK repaints exactly once when it closes the dialog, and not at all when it stays open.
        EXPECT_EQ(okPaints, c.staysOpen ? 0u : 1u) << c.ratio;
    }
}

TEST_F(SettingsDialogTest, ConfirmingReplacesValuesByTheirShownTexts)
{
    // 0.6666 shown with three decimals is "0.667", and 12.34 with one decimal is "12.3". OK reads
    // these texts back, so the rounded values replace the start values.
    ScopedDesignParams start({0.6666, 12.34});
    QString shownRatio, shownOffset;
    RunSettings([&](SettingsView& view) {
        shownRatio = view.ratio->text();
        shownOffset = view.offset->text();
        PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(shownRatio, "0.667");
    EXPECT_EQ(shownOffset, "12.3");
    EXPECT_EQ(g_dRatio, 0.667);
    EXPECT_EQ(g_dAngleOffset, 12.3);
}

TEST_F(SettingsDialogTest, DefaultsWritesAtOnceAndCancelUndoesNothing)
{
    // The start values differ from the defaults, so the write made by Defaults can be seen in the
    // globals.
    ScopedDesignParams start({0.5, 10});
    QString ratio, offset;
    size_t paintsAfterDefaults = 0, paintsBefore = 0;
    RunSettings([&](SettingsView& view) {
        paintsBefore = PaintsDuringSettings();
        // Alt+D presses Defaults; the wait lasts until its write reaches the global ratio.
        PressKey(Qt::Key_D, Qt::AltModifier);
        (void)QTest::qWaitFor([] { return g_dRatio == kDefaultRatio; });
        ratio = view.ratio->text();
        offset = view.offset->text();
        paintsAfterDefaults = PaintsDuringSettings();
        QTest::mouseClick(view.cancel, Qt::LeftButton);
    });
    EXPECT_EQ(ratio, "0.700");
    EXPECT_EQ(offset, "0.0");
    // Cancel after Defaults leaves the defaults stored, because Cancel does not undo Defaults'
    // write.
    EXPECT_EQ(g_dRatio, 0.7);
    EXPECT_EQ(g_dAngleOffset, 0.0);
    EXPECT_EQ(paintsAfterDefaults, paintsBefore); // Defaults asks for no repaint
}

TEST_F(SettingsDialogTest, DefaultsThenOkStoresAndRepaints)
{
    // Only the ratio differs from the defaults, so the stored 0.7 comes from Defaults and the one
    // extra paint comes from OK.
    ScopedDesignParams start({0.5, kDefaultAngleOffset});
    size_t before = 0, after = 0;
    RunSettings([&](SettingsView& view) {
        QTest::mouseClick(view.defaults, Qt::LeftButton);
        Settle();
        before = main.paints.size();
        QTest::mouseClick(view.ok, Qt::LeftButton);
        after = main.paints.size();
    });
    EXPECT_EQ(g_dRatio, 0.7);
    EXPECT_EQ(after, before + 1);
}

TEST_F(SettingsDialogTest, EscapeAndTheCloseBoxCancel)
{
    // Tries both ways of closing after typing 0.3. Neither stores it, so the ratio stays at the
    // 0.7 the fixture set.
    for (bool closeBox : {false, true}) {
        WatchedDesignDlg watched;
        AfxGetApp()->m_pMainWnd = &watched;
        bool open = true;
        Later([&] {
            WhenDialogRuns(IDD_SETTINGS, [&] {
                SettingsView view = ViewOf(CDialog::InnermostModal());
                TypeInto(view.ratio, "0.3");
                if (closeBox)
                    view.window->close();
                else
                    PressKey(Qt::Key_Escape);
            });
            ChooseMenuItem(Qt::Key_D, Qt::Key_O);
            // Read after the menu call has returned, while the main window is still running.
            open = DialogOpen();
            PressKey(Qt::Key_Escape);
        });
        watched.DoModal();
        EXPECT_FALSE(open);
        EXPECT_EQ(g_dRatio, 0.7) << closeBox;
    }
}

// A desktop may keep the keyboard on the main window after a click on it
// while the dialog runs: its keys go to the dialog, its menus stay shut.
TEST_F(SettingsDialogTest, KeysThatReachTheWaitingMainWindowGoToTheDialog)
{
    ScopedDesignParams start({0.5, 10});
    QWidget *focusAfterTab = nullptr, *cancel = nullptr;
    bool defaultsPressed = false, menuOpened = true, open = true;
    Later([&] {
        WhenDialogRuns(IDD_SETTINGS, [&] {
            SettingsView view = ViewOf(CDialog::InnermostModal());
            // Keys are sent straight to the main window's client, as a desktop that kept focus
            // there would send them.
            QWidget* mainClient = platform::DialogWindowOf(main.m_hWnd)->Client();
            cancel = view.cancel;
            // Focus starts on OK, so one Tab should move it to Cancel inside the dialog.
            QTest::keyClick(mainClient, Qt::Key_Tab);
            focusAfterTab = view.window->focusWidget();
            QTest::keyClick(mainClient, Qt::Key_D, Qt::AltModifier);
            defaultsPressed = g_dRatio == kDefaultRatio && view.ratio->text() == "0.700";
            // Alt+F opens a menu when no dialog runs; here it must open none.
            QTest::keyClick(mainClient, Qt::Key_F, Qt::AltModifier);
            menuOpened = QApplication::activePopupWidget() != nullptr;
            // Escape sent to the main window must cancel the dialog.
            QTest::keyClick(mainClient, Qt::Key_Escape);
            open = DialogOpen();
        });
        ChooseMenuItem(Qt::Key_D, Qt::Key_O);
        PressKey(Qt::Key_Escape);
    });
    main.DoModal();
    EXPECT_EQ(focusAfterTab, cancel); // from OK, the first focus
    EXPECT_TRUE(defaultsPressed);
    EXPECT_FALSE(menuOpened);
    EXPECT_FALSE(open);
}

TEST_F(SettingsDialogTest, TabOrderSkipsThePenWidthAndSelectsFieldTexts)
{
    std::vector<QWidget*> order;
    std::vector<QWidget*> expected;
    bool ratioSelected = false, offsetSelected = false;
    RunSettings([&](SettingsView& view) {
        // The five stops are the three buttons and the two text fields; the disabled pen width
        // field never takes focus, and the fifth Tab returns to OK.
        expected = {view.ok, view.cancel, view.defaults, view.ratio, view.offset, view.ok};
        order.push_back(QApplication::focusWidget());
        for (int i = 0; i < 5; ++i) {
            PressKey(Qt::Key_Tab);
            order.push_back(QApplication::focusWidget());
            if (QApplication::focusWidget() == view.ratio)
                ratioSelected = view.ratio->selectedText() == "0.700";
            if (QApplication::focusWidget() == view.offset)
                offsetSelected = view.offset->selectedText() == "0.0";
        }
        PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(ratioSelected);
    EXPECT_TRUE(offsetSelected);
}

TEST_F(SettingsDialogTest, EnterPressesTheFocusedButtonOrOkFromAField)
{
    // Enter on Cancel cancels; Enter in a field is OK.
    RunSettings([&](SettingsView& view) {
        TypeInto(view.ratio, "0.4");
        // Two Shift+Tabs from the ratio field go back past Defaults to Cancel.
        PressKey(Qt::Key_Tab, Qt::ShiftModifier);
        PressKey(Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), view.cancel);
        PressKey(Qt::Key_Return);
    });
    // Return on Cancel dropped the typed 0.4, leaving the fixture's 0.7.
    EXPECT_EQ(g_dRatio, 0.7);
    RunSettings([&](SettingsView& view) {
        TypeInto(view.ratio, "0.4");
        // Return inside a field acts as OK.
        PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(g_dRatio, 0.4);
}

TEST_F(SettingsDialogTest, F1AsksForTheSettingsTopic)
{
    MessageBoxSeen seen;
    HelpRequests help;
    RunSettings([&](SettingsView&) {
        // Accepts the message box that appears when help cannot be launched, so that the Escape
        // after F1 reaches the dialog.
        AcceptNextMessageBox(&seen);
        PressKey(Qt::Key_F1);
        PressKey(Qt::Key_Escape);
    });
    ASSERT_EQ(help.requests.size(), 1u);
    // Exactly one help request is made, and it carries this data value.
    EXPECT_EQ(help.requests.back().data, 0x20082u);
    EXPECT_EQ(seen.text, "Failed to launch help.");
}

TEST_F(SettingsDialogTest, VeryLongValuesShowWhole)
{
    // The ratio is the largest power of ten in double range, and the offset is negative infinity.
    ScopedDesignParams start({1e308, -std::numeric_limits<double>::infinity()});
    QString ratio, offset;
    RunSettings([&](SettingsView& view) {
        ratio = view.ratio->text();
        offset = view.offset->text();
        PressKey(Qt::Key_Return);
    });
    // Three decimals for 1e308 give 309 integer digits, a point and three zeros.
    EXPECT_EQ(ratio.size(), 309 + 4);
    EXPECT_TRUE(ratio.startsWith(
        "10000000000000000109790636294404554174049230967731184633681068290315758540491149153716332897849468889906124966"
        "97211725156115902837431400883283070091981460460312716645029330271856974896995885590433383844661650011784268976"
        "26212945177628091195786707458122783970171784415105291802893207873272974885715430223118336"));
    // Reading "-1e999" back overflows to negative infinity again, as "-1e400" does in the typed
    // cases, so OK keeps the value.
    EXPECT_EQ(offset, "-1e999");
    EXPECT_EQ(g_dRatio, 1e308);
    EXPECT_TRUE(std::isinf(g_dAngleOffset) && g_dAngleOffset < 0);
}

TEST_F(SettingsDialogTest, TemplateGeometryInPixelsFollowsTheDialogUnits)
{
    std::map<int, QRect> rects;
    QSize base;
    QString caption;
    RECT dialogRect{}, mainRect{};
    Qt::Alignment labelAlignment;
    bool labelsWhole = true;
    RunSettings([&](SettingsView& view) {
        // The dialog font's average letter width and its height.
        QFontMetrics font(view.window->font());
        int letters = font.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        // The 52 letters' advance divided by 26 is twice the average width, and (n + 1) / 2 rounds
        // it. For example, an advance of 338 gives 13, then 7 for an average of 6.5.
        base = QSize((letters / 26 + 1) / 2, font.height());
        caption = view.window->windowTitle();
        for (int id : {IDOK, IDCANCEL, IDC_DEFAULTS, IDC_RATIO, IDC_ANGLE_OFFSET, IDC_PEN_WIDTH})
            rects[id] = view.window->Control(id)->widget->geometry();
        for (QLabel* label : view.window->findChildren<QLabel*>()) {
            labelAlignment = label->alignment();
            // Only the last label's alignment is kept. Every label must fit its text and end left
            // of the ratio field.
            labelsWhole = labelsWhole && label->sizeHint().width() <= label->width()
                && label->geometry().right() < rects[IDC_RATIO].left();
        }
        CDialog::InnermostModal()->GetWindowRect(&dialogRect);
        main.GetWindowRect(&mainRect);
        PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(caption, "Vellorin Settings");
    // The base units are the dialog font's average character width and its height.
    QFontMetrics metrics(QFont("sans-serif", 8));
    // Only the height is compared with an 8-point sans-serif font; the width is taken as measured.
    EXPECT_EQ(base.height(), metrics.height());
    // x and widths are counted in quarters of the base width, y and heights in eighths of the base
    // height, rounded. With a base of 6 by 13, OK's x 161 gives 241.5, rounded to 242, and its y
    // 82 gives 133.25, rounded to 133.
    auto px = [&](int x, int y, int cx, int cy) {
        auto scale = [](int units, int baseUnit, int per) {
            return static_cast<int>(std::lround(units * baseUnit / double(per)));
        };
        return QRect(scale(x, base.width(), 4), scale(y, base.height(), 8), scale(cx, base.width(), 4),
                     scale(cy, base.height(), 8));
    };
    EXPECT_EQ(rects[IDOK], px(161, 82, 50, 14));
    EXPECT_EQ(rects[IDCANCEL], px(102, 82, 50, 14));
    EXPECT_EQ(rects[IDC_DEFAULTS], px(7, 81, 52, 15));
    EXPECT_EQ(rects[IDC_RATIO], px(153, 7, 49, 12));
    EXPECT_EQ(rects[IDC_ANGLE_OFFSET], px(153, 26, 50, 12));
    EXPECT_EQ(rects[IDC_PEN_WIDTH], px(153, 47, 50, 12));
    EXPECT_LT(rects[IDC_RATIO].width(), rects[IDC_ANGLE_OFFSET].width());
    EXPECT_LT(rects[IDC_DEFAULTS].top(), rects[IDOK].top());
    EXPECT_TRUE(labelAlignment & Qt::AlignRight);
    EXPECT_TRUE(labelsWhole) << "every label shows its whole text, left of the fields";
    // Centred over the main window.
    int dialogX = (dialogRect.left + dialogRect.right) / 2, mainX = (mainRect.left + mainRect.right) / 2;
    int dialogY = (dialogRect.top + dialogRect.bottom) / 2, mainY = (mainRect.top + mainRect.bottom) / 2;
    EXPECT_NEAR(dialogX, mainX, 1);
    EXPECT_NEAR(dialogY, mainY, 1);
}

} // namespace

// Hands the run to the GUI test support along with the application's name.
int main(int argc, char** argv) { return RunGuiTests(argc, argv, "Vellorin"); }
