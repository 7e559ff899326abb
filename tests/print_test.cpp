// File > Print through the real print dialog and a private CUPS scheduler
// (tests/cups/with_cups.sh): the job, its page, and the figure on it.
#include "app/design_dlg.h"
#include "figure/serif_figure.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/print_service.h"
#include "res/resource.h"
#include "tests/gui_test_support.h"
#include "tests/recording_surface.h"
#include "tests/scoped_design_params.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QRadioButton>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// The test queue: Letter paper, 600 dpi, a quarter inch of margin all round,
// so the printable area is 4800 x 6300 device pixels.
constexpr int kDpi = 600;
// Letter is 8.5 x 11 in, 5100 x 6600 pixels at 600 dpi; a 0.25 in margin is 150 pixels, and taking
// 300 off each way leaves 4800 x 6300.
constexpr int kMargin = 150;
constexpr int kPrintableWidth = 4800;
constexpr int kPrintableHeight = 6300;

// Runs `command` through the shell and returns all its standard output, or an empty string if the
// pipe cannot be opened; the exit status is not looked at.
std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// An unset variable reads as an empty string, which SetUp's check relies on.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// One job as the scheduler lists it: its name and its state, both as text.
struct Job {
    std::string name;
    std::string state;
};

// Every job of a queue, oldest first, from the scheduler itself.
std::vector<Job> Jobs(const std::string& queue = "vellorin-test")
{
    // Slashes in CUPS_SERVER are percent-encoded so the whole value can stand as the host part of
    // the ipp URI.
    std::string socket = QString::fromStdString(Env("CUPS_SERVER")).replace("/", "%2F").toStdString();
    // ipptool -c prints CSV: a header line, then one line per job.
    std::string csv = Shell("ipptool -c 'ipp://" + socket + "/printers/" + queue + "' " + Env("VELLORIN_CUPS_TESTS")
                            + "/get-jobs.test 2>/dev/null");
    std::vector<Job> jobs;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        // The name is the text before the first comma, the state the text between the first and
        // the second.
        size_t comma = line.find(',');
        size_t second = line.find(',', comma + 1);
        jobs.push_back({line.substr(0, comma), line.substr(comma + 1, second - comma - 1)});
    }
    return jobs;
}

// Polls the scheduler, running events between checks, for up to 30 s until at least `count` jobs
// exist and all of them are completed; false on timeout.
bool WaitForCompletedJobs(size_t count, const std::string& queue = "vellorin-test")
{
    return QTest::qWaitFor(
        [&] {
            std::vector<Job> jobs = Jobs(queue);
            return jobs.size() >= count
                && std::all_of(jobs.begin(), jobs.end(), [](const Job& j) { return j.state == "completed"; });
        },
        30000);
}

// The printed page as grey pixels, as a printer at 600 dpi would put it on
// paper: Ghostscript, which rasterises the jobs of Debian's raster printers,
// without smoothing.
struct Page {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    // Row-major, one byte per pixel; a value below 128 counts as black.
    bool Black(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)] < 128; }
};

Page Rasterise(const std::string& pdf)
{
    // One fixed temporary file, overwritten and removed on each call.
    std::string pgm = QDir::tempPath().toStdString() + "/vellorin-page.pgm";
    // Alpha bits 1 turn anti-aliasing off, so a one-pixel line stays a row of black pixels rather
    // than a grey smear.
    Shell("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pgmraw -r" + std::to_string(kDpi)
          + " -dGraphicsAlphaBits=1 -dTextAlphaBits=1 -sOutputFile='" + pgm + "' '" + pdf + "'");
    Page page;
    std::ifstream in(pgm, std::ios::binary);
    std::string magic;
    in >> magic;
    // Skips any comment lines between the magic number and the size.
    while (in >> std::ws && in.peek() == '#')
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    int maxValue = 0;
    in >> page.width >> page.height >> maxValue;
    in.get();
    // One byte per pixel: the data is read as 8-bit grey.
    page.pixels.resize(size_t(page.width) * size_t(page.height));
    in.read(reinterpret_cast<char*>(page.pixels.data()), static_cast<std::streamsize>(page.pixels.size()));
    std::remove(pgm.c_str());
    return page;
}

int PdfPages(const std::string& pdf)
{
    std::string info = Shell("pdfinfo '" + pdf + "' 2>/dev/null");
    // The page count follows "Pages:"; 0 when pdfinfo prints no such line.
    size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// Null when the innermost modal is something else, such as a message box shown instead of the
// dialog.
QPrintDialog* OpenPrintDialog() { return qobject_cast<QPrintDialog*>(ModalSession::Target()); }

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the script that starts the private scheduler sets CUPS_SERVER.
        ASSERT_FALSE(Env("CUPS_SERVER").empty()) << "run under tests/cups/with_cups.sh";
        // Both queues emptied and both output PDFs removed first, so every job and file seen later
        // comes from this test.
        Shell("cancel -a -x vellorin-test vellorin-other 2>/dev/null");
        Shell("rm -f '" + Output() + "' '" + Env("VELLORIN_PRINT_OUT") + "/other.pdf'");
        AfxGetApp()->m_pMainWnd = &main;
    }
    void TearDown() override { AfxGetApp()->m_pMainWnd = nullptr; }

    // The PDF a job on vellorin-test ends up as; vellorin-other's jobs go to other.pdf beside it.
    static std::string Output() { return Env("VELLORIN_PRINT_OUT") + "/job.pdf"; }

    // Runs the main window; File > Print by its access keys; `inDialog` runs
    // in the print dialog, or in whatever the command showed instead.
    void RunPrint(std::function<void(QPrintDialog*)> inDialog, int times = 1)
    {
        // Each pass waits for the main window to be active again, arms a watcher for the next
        // modal that is not the main window, then opens File > Print; the watcher fires inside the
        // command's modal loop.
        Later([&] {
            for (int i = 0; i < times; ++i) {
                WaitUntilActive(main.m_hWnd->widget);
                QWidget* mainWindow = main.m_hWnd->widget;
                WhenReady(
                    [mainWindow] {
                        QWidget* modal = ModalSession::Target();
                        return modal && modal != mainWindow;
                    },
                    [&inDialog] {
                        WaitUntilActive(ModalSession::Target());
                        // Null when the command showed something other than a print dialog.
                        inDialog(OpenPrintDialog());
                    });
                ChooseMenuItem(Qt::Key_F, Qt::Key_P);
            }
            // After the last print, Escape ends the main window so DoModal returns.
            PressKey(Qt::Key_Escape);
        });
        main.DoModal();
    }

    ScopedDesignParams defaults;
    CDesignDlg main;
};

TEST_F(PrintTest, OnePageJobNamedVellorinWithTheFigureAtThePrintersSize)
{
    QStringList printers;
    bool mainEnabled = true;
    RunPrint([&](QPrintDialog* dialog) {
        ASSERT_NE(dialog, nullptr);
        // Read while the dialog is up: the main window must be disabled behind it.
        mainEnabled = main.IsWindowEnabled();
        auto* combo = dialog->findChild<QComboBox*>("printers");
        for (int i = 0; combo && i < combo->count(); ++i)
            printers << combo->itemText(i);
        PressKey(Qt::Key_Return);
    });
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(printers.contains("vellorin-test"));
    // No print-to-file entry is offered among the printers.
    EXPECT_FALSE(printers.join(" ").contains("File", Qt::CaseInsensitive)) << printers.join(", ").toStdString();

    // The scheduler finishes the job in its own time; wait for it before reading the PDF.
    ASSERT_TRUE(WaitForCompletedJobs(1));
    std::vector<Job> jobs = Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].name, "Vellorin");
    EXPECT_EQ(PdfPages(Output()), 1);

    // The page rectangle (0, 0, 4799, 6299): centre (2399, 3149), first length
    // 3359, so the first segment joins (4078, 3149) and (720, 3149).
    Page page = Rasterise(Output());
    ASSERT_EQ(page.width, 5100);
    ASSERT_EQ(page.height, 6600);
    // The first segment's row on the sheet: the margin plus its y in the printable area.
    int row = kMargin + 3149;
    int blackInSpan = 0, blackAbove = 0;
    // From 721, one past the segment's left end, up to 4078: 3357 pixels, every one expected
    // black.
    for (int x = kMargin + 721; x < kMargin + 4078; ++x) {
        blackInSpan += page.Black(x, row);
        blackAbove += page.Black(x, row - 1);
    }
    EXPECT_EQ(blackInSpan, 4078 - 721);
    EXPECT_LT(blackAbove, (4078 - 721) / 20) << "lines are one device pixel wide";

    // Cut off by the device at the printable edges, not scaled to fit; top and
    // bottom where the figure's own extremes fall.
    RecordingSurface figure;
    // The same figure recorded as segments at the printable size gives its highest and lowest y,
    // to be matched by the page's black extremes.
    DrawDesign(figure, FigureRect{0, 0, kPrintableWidth - 1, kPrintableHeight - 1}, DesignParams{});
    int top = INT32_MAX, bottom = INT32_MIN;
    for (const Segment& s : figure.segments) {
        top = std::min({top, s.y1, s.y2});
        bottom = std::max({bottom, s.y1, s.y2});
    }
    // The bounding box of all black pixels on the page.
    int left = page.width, right = -1, firstRow = page.height, lastRow = -1;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.Black(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                firstRow = std::min(firstRow, y);
                lastRow = std::max(lastRow, y);
            }
    EXPECT_NEAR(left, kMargin, 1);
    EXPECT_NEAR(right, kMargin + kPrintableWidth - 1, 1);
    // std::max and std::min clamp the figure's extremes to the printable rows, since nothing
    // beyond them reaches the sheet.
    EXPECT_NEAR(firstRow, kMargin + std::max(top, 0), 1) << top;
    EXPECT_NEAR(lastRow, kMargin + std::min(bottom, kPrintableHeight - 1), 1) << bottom;
}

TEST_F(PrintTest, CancelLeavesNoJob)
{
    bool shown = false, pagesEnabled = true, selectionEnabled = true;
    RunPrint([&](QPrintDialog* dialog) {
        shown = dialog != nullptr;
        if (!dialog)
            return;
        // The page range and the selection: offered nowhere in the options.
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text().startsWith("&Options"))
                QTest::mouseClick(button, Qt::LeftButton);
        // A choice counts as offered only if it exists, is enabled and is visible within the
        // dialog.
        auto offered = [dialog](const char* name) {
            auto* radio = dialog->findChild<QRadioButton*>(name);
            return radio && radio->isEnabled() && radio->isVisibleTo(dialog);
        };
        // Either of two object names can hold the page range choice.
        pagesEnabled = offered("printRange") || offered("pagesRadioButton");
        selectionEnabled = offered("printSelection");
        PressKey(Qt::Key_Escape);
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(pagesEnabled);
    EXPECT_FALSE(selectionEnabled);
    // A print hands its job to the scheduler before the command returns.
    EXPECT_TRUE(Jobs().empty());
    // Nor is the output PDF written.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Output())));
}

TEST_F(PrintTest, EveryPrintStartsFromTheDefaultPrinter)
{
    QStringList current;
    int opening = 0;
    RunPrint(
        [&](QPrintDialog* dialog) {
            auto* combo = dialog->findChild<QComboBox*>("printers");
            current << combo->currentText();
            // Only the first opening switches to vellorin-other; the second must start back on
            // vellorin-test, not on the queue last chosen.
            if (opening++ == 0)
                combo->setCurrentIndex(combo->findText("vellorin-other"));
            PressKey(Qt::Key_Return);
        },
        2);
    EXPECT_EQ(current, (QStringList{"vellorin-test", "vellorin-test"}));
    // One job to each queue, one per opening.
    EXPECT_TRUE(WaitForCompletedJobs(1, "vellorin-other"));
    EXPECT_TRUE(WaitForCompletedJobs(1, "vellorin-test"));
}

// The second queue's printable area lies off the sheet's centre: 0.5 in of
// margin left and top, 0.25 in right, 0.375 in below.
TEST_F(PrintTest, ThePrintedPageIsTheRasterSurfacesPictureExactly)
{
    // vellorin-other's printable area at 600 dpi: 0.5 in gives 300 left and top, 8.5 - 0.75 = 7.75
    // in gives 4650 wide, 11 - 0.875 = 10.125 in gives 6075 high.
    constexpr int kLeft = 300, kTop = 300, kWidth = 4650, kHeight = 6075;
    struct Case {
        double ratio;
        double offset;
    };
    // Each case prints alone: its queue and output file are cleared before it.
    for (Case c : {Case{0.7, 0.0}, Case{0.9, 7.0}}) {
        // The current parameters for this case, which the print draws.
        ScopedDesignParams params({c.ratio, c.offset});
        Shell("rm -f '" + Env("VELLORIN_PRINT_OUT") + "/other.pdf'");
        Shell("cancel -a -x vellorin-other 2>/dev/null");
        RunPrint([](QPrintDialog* dialog) {
            auto* combo = dialog->findChild<QComboBox*>("printers");
            combo->setCurrentIndex(combo->findText("vellorin-other"));
            PressKey(Qt::Key_Return);
        });
        ASSERT_TRUE(WaitForCompletedJobs(1, "vellorin-other"));
        Page page = Rasterise(Env("VELLORIN_PRINT_OUT") + "/other.pdf");
        ASSERT_EQ(page.width, 5100);
        ASSERT_EQ(page.height, 6600);

        // The expected picture starts all white at the printable size, with a stride equal to its
        // width, and is drawn with the case's parameters.
        std::vector<uint8_t> expected(size_t(kWidth) * kHeight, GreyRasterSurface::kWhite);
        GreyRasterSurface surface(expected.data(), kWidth, kHeight, kWidth);
        DrawDesign(surface, FigureRect{0, 0, kWidth - 1, kHeight - 1}, DesignParams{c.ratio, c.offset});
        int differing = 0, blackOutside = 0;
        for (int y = 0; y < page.height; ++y)
            for (int x = 0; x < page.width; ++x) {
                // Inside the printable area a page pixel must be black exactly where the expected
                // grey pixel is 0; outside it nothing may be black.
                bool inside = x >= kLeft && x < kLeft + kWidth && y >= kTop && y < kTop + kHeight;
                if (!inside)
                    blackOutside += page.Black(x, y);
                else
                    differing +=
                        page.Black(x, y) != (expected[size_t(y - kTop) * size_t(kWidth) + size_t(x - kLeft)] == 0);
            }
        EXPECT_EQ(differing, 0) << "ratio " << c.ratio << ", offset " << c.offset;
        EXPECT_EQ(blackOutside, 0) << "ratio " << c.ratio << ", offset " << c.offset;
    }
}

TEST_F(PrintTest, PrintsTheFigureOfTheCurrentParameters)
{
    ScopedDesignParams params({0.5, kDefaultAngleOffset});
    RunPrint([](QPrintDialog*) { PressKey(Qt::Key_Return); });
    ASSERT_TRUE(WaitForCompletedJobs(1));
    // First length 2399, half 1199: from (3598, 3149) to (1200, 3149).
    Page page = Rasterise(Output());
    int row = kMargin + 3149;
    // Black just inside the shorter segment's ends, while 721, inside the default segment, stays
    // white.
    EXPECT_TRUE(page.Black(kMargin + 3597, row));
    EXPECT_TRUE(page.Black(kMargin + 1201, row));
    EXPECT_FALSE(page.Black(kMargin + 721, row));
}

// The longest the event loop stood still while `run` ran.
qint64 LongestStall(const std::function<void()>& run)
{
    // A 50 ms timer notes each tick; the widest gap between ticks is how long events did not run.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    ticks.start(50);
    run();
    // Also counts the stretch after the last tick, so a stall that ends `run` is not missed.
    return std::max(longest, clock.elapsed() - last);
}

// A scheduler that stops answering (a remote server gone, a busy one) while
// stopped with SIGSTOP; it answers again when the object goes.
class StoppedScheduler {
public:
    // SIGSTOP freezes the scheduler process named by VELLORIN_CUPSD_PID; the destructor's SIGCONT
    // resumes it when the object goes out of scope, whichever way its block ends.
    StoppedScheduler() { kill(Pid(), SIGSTOP); }
    ~StoppedScheduler() { kill(Pid(), SIGCONT); }
    StoppedScheduler(const StoppedScheduler&) = delete;
    StoppedScheduler& operator=(const StoppedScheduler&) = delete;
    static pid_t Pid() { return std::stoi(Env("VELLORIN_CUPSD_PID")); }
};

TEST_F(PrintTest, ASchedulerThatDoesNotAnswerIsToldWithTheWindowAlive)
{
    MessageBoxSeen seen;
    QElapsedTimer waited;
    qint64 stall = 0;
    {
        // Stopped before File > Print, so the command's question goes unanswered; the block
        // closes, resuming the scheduler, before any check.
        StoppedScheduler stopped;
        waited.start();
        stall = LongestStall([&] {
            RunPrint([&](QPrintDialog* dialog) {
                // No print dialog comes; the command shows a message box instead.
                EXPECT_EQ(dialog, nullptr);
                auto* box = qobject_cast<QMessageBox*>(ModalSession::Target());
                ASSERT_NE(box, nullptr);
                seen = {true, box->windowTitle(), box->text(), box->icon()};
                QTest::keyClick(box, Qt::Key_Return);
            });
        });
    }
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.text.contains("did not answer")) << seen.text.toStdString();
    // The whole run ends within the command's own timeout plus 10 s.
    EXPECT_LT(waited.elapsed(), kPrintQuestionTimeoutMs + 10000);
    EXPECT_LT(stall, 1000) << "the window went on painting while the print service was asked";
    // Answering again, the scheduler has no job of ours.
    QTest::qWait(500);
    EXPECT_TRUE(Jobs().empty());
}

// A print service slow to answer (a network server; here the scheduler stopped
// for a second as P goes down): what a person types at the waiting main
// window meanwhile reaches nothing, and the print dialog then comes. The keys
// once went round between the main window and itself until the stack ran out.
TEST_F(PrintTest, KeysTypedWhileTheServiceIsSlowToAnswerAreDropped)
{
    constexpr int kTimes = 3;
    HelpRequests help;
    int keysTyped = 0, dialogs = 0, menusOpened = 0;
    Later([&] {
        QWidget* mainWindow = main.m_hWnd->widget;
        for (int i = 0; i < kTimes; ++i) {
            WaitUntilActive(mainWindow);
            // Stopped just before the menu opens and resumed by the timer one second later.
            kill(StoppedScheduler::Pid(), SIGSTOP);
            QTimer::singleShot(1000, [] { kill(StoppedScheduler::Pid(), SIGCONT); });
            // Fires while the main window is disabled and no dialog is the modal target, that is
            // while the command waits on the service.
            WhenReady([&] { return !main.IsWindowEnabled() && !qobject_cast<QDialog*>(ModalSession::Target()); },
                      [&] {
                          // The keys go where a person's would: the main window's focus widget,
                          // else the window itself.
                          QWidget* at = mainWindow->focusWidget() ? mainWindow->focusWidget() : mainWindow;
                          for (Qt::Key key : {Qt::Key_P, Qt::Key_Escape, Qt::Key_Return, Qt::Key_F1})
                              QTest::keyClick(at, key);
                          QTest::keyClick(at, Qt::Key_F, Qt::AltModifier);
                          // An open popup here would mean Alt+F reached the menu.
                          menusOpened += QApplication::activePopupWidget() != nullptr;
                          ++keysTyped;
                      });
            // Then answers the print dialog that follows, closing it with Escape so no job is
            // made.
            WhenReady([] { return OpenPrintDialog() != nullptr; },
                      [&] {
                          ++dialogs;
                          WaitUntilActive(OpenPrintDialog());
                          PressKey(Qt::Key_Escape);
                      });
            ChooseMenuItem(Qt::Key_F, Qt::Key_P);
        }
        PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(main.DoModal(), IDCANCEL);
    // Resumed again in case the last one-second timer had not fired when DoModal returned.
    kill(StoppedScheduler::Pid(), SIGCONT);
    EXPECT_EQ(keysTyped, kTimes) << "the main window was never seen waiting for the print service";
    EXPECT_EQ(dialogs, kTimes);
    EXPECT_EQ(menusOpened, 0);
    // The F1 among the dropped keys asked for no help.
    EXPECT_TRUE(help.requests.empty());
    EXPECT_TRUE(Jobs().empty());
}

TEST_F(PrintTest, ASchedulerThatStopsWhileTheDialogIsOpenIsToldAndGetsNoJob)
{
    MessageBoxSeen seen;
    // Held by pointer so the stop starts inside the open dialog and lasts until DoModal has
    // returned.
    std::unique_ptr<StoppedScheduler> stopped;
    RunPrint([&](QPrintDialog*) {
        // Stopped after the dialog is up and before Enter, so the print itself meets a silent
        // scheduler.
        stopped = std::make_unique<StoppedScheduler>();
        AcceptNextMessageBox(&seen);
        PressKey(Qt::Key_Return);
    });
    stopped.reset();
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.text.contains("did not answer")) << seen.text.toStdString();
    QTest::qWait(500);
    EXPECT_TRUE(Jobs().empty());
}

TEST_F(PrintTest, AQueueThatRejectsJobsOrIsGoneIsNamed)
{
    // A third queue just for this test, with the test PPD and a device that writes nowhere.
    Shell("lpadmin -p vellorin-gone -E -v file:///dev/null -P '" + Env("VELLORIN_CUPS_TESTS") + "/vellorin-test.ppd'");
    // vellorin-test is set to refuse jobs.
    Shell("cupsreject vellorin-test");
    struct Case {
        const char* queue;
        const char* cause;
    };
    for (Case c : {Case{"vellorin-test", "\"vellorin-test\" is not accepting jobs"},
                   Case{"vellorin-gone", "\"vellorin-gone\" does not exist"}}) {
        MessageBoxSeen seen;
        RunPrint([&](QPrintDialog* dialog) {
            auto* combo = dialog->findChild<QComboBox*>("printers");
            combo->setCurrentIndex(combo->findText(c.queue));
            // Deleted after it is chosen in the dialog but before Enter, so the dialog shows it
            // yet the print finds it gone.
            if (std::string(c.queue) == "vellorin-gone")
                Shell("lpadmin -x vellorin-gone");
            AcceptNextMessageBox(&seen);
            PressKey(Qt::Key_Return);
        });
        EXPECT_TRUE(seen.shown) << c.queue;
        EXPECT_TRUE(seen.text.contains(c.cause)) << seen.text.toStdString();
    }
    // Accepting again so later tests can print to it.
    Shell("cupsaccept vellorin-test");
    EXPECT_TRUE(Jobs().empty());
}

// Last: it stops the scheduler.
TEST_F(PrintTest, WithoutASpoolerTheDialogWarnsAndNoFileIsWritten)
{
    // Ends the scheduler for good; the wait is for lpstat -r to report it not running.
    kill(std::stoi(Env("VELLORIN_CUPSD_PID")), SIGTERM);
    ASSERT_TRUE(QTest::qWaitFor([] { return Shell("lpstat -r 2>&1").find("not running") != std::string::npos; }));
    // Home's entries before and after must match: nothing was written there in place of the queue.
    QStringList homeBefore = QDir::home().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    MessageBoxSeen seen;
    RunPrint([&](QPrintDialog* dialog) {
        EXPECT_EQ(dialog, nullptr);
        auto* box = qobject_cast<QMessageBox*>(ModalSession::Target());
        ASSERT_NE(box, nullptr);
        seen.shown = true;
        seen.text = box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_TRUE(seen.shown);
    // The warning names the print service and says it is not running.
    EXPECT_TRUE(seen.text.contains("print service (CUPS) is not running")) << seen.text.toStdString();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Output())));
    EXPECT_EQ(QDir::home().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), homeBefore);
}

} // namespace

// Runs as the Vellorin program, like the main window tests.
int main(int argc, char** argv) { return RunGuiTests(argc, argv, "Vellorin"); }
