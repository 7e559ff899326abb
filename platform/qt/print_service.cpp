/*
 * Asks the CUPS scheduler questions and hands it print jobs on a worker thread, while the calling
 * thread runs an event loop until the work ends. Each piece of work opens its own Connection,
 * whose wait callback ends any wait at the connection's current deadline, or as soon as the shared
 * cancel flag is set. Callers set a deadline for each step with Allow, then read TimedOut to tell
 * a silent scheduler from other failures. Only SendPrintJob shows a progress window, so it is the
 * only call a person can cancel.
 */
#include "platform/qt/print_service.h"

#include <cups/cups.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

// A wait that grows longer than this shows its Cancel button.
constexpr int kShowProgressAfterMs = 700;

using Clock = std::chrono::steady_clock;

// One connection to the scheduler whose every wait ends by its deadline, or
// as soon as the person cancels.
class Connection {
public:
    explicit Connection(const std::atomic<bool>& cancel)
        : m_cancel(cancel)
    {
        // The deadline must be set before the wait callback can first run.
        Allow(kPrintQuestionTimeoutMs);
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kPrintQuestionTimeoutMs,
                              nullptr);
        if (m_http)
            httpSetTimeout(m_http, 0.25, &Connection::KeepWaiting, this);
    }
    ~Connection()
    {
        if (m_http)
            httpClose(m_http);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The next step may take this long.
    void Allow(int ms) { m_deadline = Clock::now() + std::chrono::milliseconds(ms); }
    http_t* Http() const { return m_http; }
    bool TimedOut() const { return m_timedOut; }

private:
    static int KeepWaiting(http_t*, void* data)
    {
        auto* self = static_cast<Connection*>(data);
        if (self->m_cancel)
            return 0;
        // Recomputed on each call, so after a new Allow, TimedOut reflects the latest step only.
        self->m_timedOut = Clock::now() >= self->m_deadline;
        return self->m_timedOut ? 0 : 1;
    }

    http_t* m_http = nullptr;
    Clock::time_point m_deadline;
    // Held by reference: the flag must outlive the connection.
    const std::atomic<bool>& m_cancel;
    bool m_timedOut = false;
};

// Runs `work` on a thread of its own while the event loop goes on; with a
// `progress` text, a window with a Cancel button shows once the wait grows
// long, and Cancel sets `cancel`.
void RunBesideEventLoop(const std::function<void()>& work, std::atomic<bool>& cancel, const char* progress)
{
    std::atomic<bool> done{false};
    QEventLoop loop;
    std::thread worker([&] {
        work();
        done = true;
        // Queued, so quit runs on the loop's own thread, not the worker's.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    std::unique_ptr<QProgressDialog> dialog;
    QTimer later;
    if (progress) {
        later.setSingleShot(true);
        // Runs on the calling thread. The window appears only when the work takes over 700 ms, and
        // it is destroyed when this function returns.
        QObject::connect(&later, &QTimer::timeout, &loop, [&] {
            dialog =
                std::make_unique<QProgressDialog>(QString::fromUtf8(progress), QProgressDialog::tr("Cancel"), 0, 0);
            dialog->setWindowTitle(QCoreApplication::applicationName());
            // The worker sees the flag at its next wait callback, within about a quarter second.
            QObject::connect(dialog.get(), &QProgressDialog::canceled, [&cancel] { cancel = true; });
            dialog->show();
        });
        later.start(kShowProgressAfterMs);
    }
    // If the work is already done, the loop is not run at all.
    if (!done)
        loop.exec();
    // The join must come before the locals captured by reference go out of scope.
    worker.join();
}

std::string Sentence(std::string text)
{
    // For example, "Not found \n" becomes "Not found.", while an empty text stays empty.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.pop_back();
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text;
}

// Integer division: 5000 gives "5 seconds".
std::string Seconds(int ms) { return std::to_string(ms / 1000) + " seconds"; }

// Asks whether the printer takes jobs, with the question's time limit, then
// hands it the file in one request, with the job's: a scheduler that stops
// answering before the job is asked for gets none, and a request cut short
// makes no job. Empty on success, else why not.
std::string SendJob(const std::string& printer, const std::string& file, const std::string& title,
                    const PrintOptions& options, const std::atomic<bool>& cancel)
{
    Connection connection(cancel);
    if (!connection.Http())
        return platform::PrintServiceProblem(PrintServiceState::NotRunning);
    cups_dest_t* dest = cupsGetNamedDest(connection.Http(), printer.c_str(), nullptr);
    const char* accepting =
        dest ? cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options) : nullptr;
    // Only an explicit "false" refuses; a printer that reports no such option is taken as
    // accepting jobs.
    bool refuses = accepting && std::string(accepting) == "false";
    cupsFreeDests(dest ? 1 : 0, dest);
    // Cancel and timeout are checked before the missing printer, because a wait cut short also
    // leaves dest null.
    if (cancel)
        return "The page was not printed.";
    if (connection.TimedOut())
        return platform::PrintServiceProblem(PrintServiceState::NotAnswering);
    if (!dest)
        return "The printer \"" + printer + "\" does not exist (any more); the page was not printed.";
    if (refuses)
        return "The printer \"" + printer + "\" is not accepting jobs; the page was not printed.";

    std::vector<cups_option_t> cupsOptions;
    for (const auto& [name, value] : options)
        cupsOptions.push_back(cups_option_t{const_cast<char*>(name.c_str()), const_cast<char*>(value.c_str())});
    connection.Allow(kPrintJobTimeoutMs);
    int job = cupsPrintFile2(connection.Http(), printer.c_str(), file.c_str(), title.c_str(),
                             static_cast<int>(cupsOptions.size()), cupsOptions.data());
    // CUPS gives a job id above 0 on success, and 0 when the job was not made.
    if (job > 0)
        return {};
    if (cancel)
        return "The page was not printed.";
    if (connection.TimedOut())
        return "The printer \"" + printer + "\" did not take the page within " + Seconds(kPrintJobTimeoutMs)
            + "; it was not printed.";
    return "The page was not printed: " + Sentence(cupsLastErrorString() ? cupsLastErrorString() : "");
}

} // namespace

PrintServiceState platform::QueryPrintServiceState()
{
    std::atomic<bool> cancel{false};
    PrintServiceState state = PrintServiceState::Ready;
    RunBesideEventLoop(
        [&] {
            Connection connection(cancel);
            if (!connection.Http()) {
                state = PrintServiceState::NotRunning;
                return;
            }
            // A null name asks for the default destination.
            cups_dest_t* dest = cupsGetNamedDest(connection.Http(), nullptr, nullptr);
            if (connection.TimedOut())
                state = PrintServiceState::NotAnswering;
            else if (!dest)
                state = PrintServiceState::NoPrinter;
            cupsFreeDests(dest ? 1 : 0, dest);
        },
        cancel, nullptr);
    return state;
}

int platform::PrinterResolution(const std::string& printer)
{
    std::atomic<bool> cancel{false};
    int dpi = 0;
    RunBesideEventLoop(
        [&] {
            Connection connection(cancel);
            cups_dest_t* dest =
                connection.Http() ? cupsGetNamedDest(connection.Http(), printer.c_str(), nullptr) : nullptr;
            cups_dinfo_t* info = dest ? cupsCopyDestInfo(connection.Http(), dest) : nullptr;
            ipp_attribute_t* resolution =
                info ? cupsFindDestDefault(connection.Http(), dest, info, "printer-resolution") : nullptr;
            if (resolution && ippGetValueTag(resolution) == IPP_TAG_RESOLUTION) {
                int yres = 0;
                ipp_res_t units = IPP_RES_PER_INCH;
                int xres = ippGetResolution(resolution, 0, &yres, &units);
                // Dots per centimetre are converted: 472 × 2.54 = 1198.88, which rounds to 1199.
                dpi = units == IPP_RES_PER_CM ? static_cast<int>(std::lround(xres * 2.54)) : xres;
            }
            cupsFreeDestInfo(info);
            cupsFreeDests(dest ? 1 : 0, dest);
            // A timeout overrides any value read, giving -1.
            if (connection.TimedOut())
                dpi = -1;
        },
        cancel, nullptr);
    return dpi;
}

std::string platform::PrintServiceProblem(PrintServiceState state)
{
    switch (state) {
    case PrintServiceState::NotRunning: return "The print service (CUPS) is not running; start it, then try again.";
    case PrintServiceState::NotAnswering:
        return "The print service did not answer within " + Seconds(kPrintQuestionTimeoutMs) + "; try again later.";
    // Ready and NoPrinter give an empty text.
    default: return {};
    }
}

PrintJobResult platform::SendPrintJob(const std::string& printer, const std::string& file, const std::string& title,
                                      const PrintOptions& options)
{
    std::atomic<bool> cancel{false};
    PrintJobResult result;
    RunBesideEventLoop(
        [&] {
            result.problem = SendJob(printer, file, title, options, cancel);
            result.sent = result.problem.empty();
            // This is the flag as it stood when the work finished.
            result.cancelled = cancel;
        },
        cancel, "Sending the page to the printer...");
    return result;
}
