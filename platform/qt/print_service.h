// The print service (CUPS), asked with time limits: a scheduler that is not
// there or does not answer gives a failure in words, never a hang. Every wait
// runs beside the event loop, so the windows go on painting meanwhile.
#pragma once

#include <string>
#include <utility>
#include <vector>

// How long the print service may take to answer a question, and to take a job.
constexpr int kPrintQuestionTimeoutMs = 5000;
constexpr int kPrintJobTimeoutMs = 60000;

enum class PrintServiceState { Ready, NoPrinter, NotRunning, NotAnswering };

namespace platform {

// Whether the print service runs, answers in time and has a default printer.
PrintServiceState QueryPrintServiceState();

// What the person is told when the print service is not there or does not
// answer; empty for a service that is ready or merely has no printer.
std::string PrintServiceProblem(PrintServiceState state);

// The printer's own default resolution in dots per inch; 0 where it tells
// none, -1 where the print service did not answer in time.
int PrinterResolution(const std::string& printer);

} // namespace platform

using PrintOptions = std::vector<std::pair<std::string, std::string>>;

struct PrintJobResult {
    bool sent = false;
    bool cancelled = false; // the person stopped the waiting
    std::string problem;    // why it was not sent, in one sentence
};

namespace platform {

// Hands a PDF file to `printer` as one job named `title`. While it waits, a
// window with a Cancel button shows once the wait grows long; a job begun and
// then stopped is cancelled, so nothing is left half-sent.
PrintJobResult SendPrintJob(const std::string& printer, const std::string& file, const std::string& title,
                            const PrintOptions& options);

} // namespace platform
