#include "platform/cprint_dialog.h"

#include "platform/cwinapp.h"
#include "platform/qt/frame_in_flight.h"
#include "platform/qt/modal_session.h"
#include "platform/qt/print_service.h"
#include "platform/qt/printer_dc.h"
#include "platform/qt/window_handle.h"

#include <QEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace {

// Qt's print dialog offers page ranges even when told not to; these are its
// page-range controls, taken away each time the dialog shows.
class PageRangesOff : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"})
                if (auto* control = watched->findChild<QWidget*>(name))
                    control->setEnabled(false);
        return false;
    }
};

// Qt's print dialog asks the print service, with no time limit, when its
// Print button is pressed: the service is asked first, with one, and a service
// that does not answer closes the dialog without a printer.
class BoundedPrintDialog : public platform::FrameFinishing<QPrintDialog> {
public:
    using FrameFinishing::FrameFinishing;

    void accept() override
    {
        setEnabled(false);
        m_state = platform::QueryPrintServiceState();
        setEnabled(true);
        if (platform::PrintServiceProblem(m_state).empty())
            QPrintDialog::accept();
        else
            reject();
    }

    PrintServiceState State() const { return m_state; }

    // The choices the flags leave, starting from all pages.
    void Offer(DWORD flags, bool setupOnly)
    {
        setOption(QAbstractPrintDialog::PrintToFile, !(flags & PD_HIDEPRINTTOFILE));
        setOption(QAbstractPrintDialog::PrintSelection, !(flags & PD_NOSELECTION));
        setOption(QAbstractPrintDialog::PrintPageRange, !(flags & PD_NOPAGENUMS));
        setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        setPrintRange(QAbstractPrintDialog::AllPages);
        if (flags & PD_NOPAGENUMS)
            installEventFilter(&m_pageRangesOff);
        if (setupOnly)
            setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    }

private:
    PrintServiceState m_state = PrintServiceState::Ready;
    PageRangesOff m_pageRangesOff;
};

// Device pixels are the printer's own: its resolution, not Qt's fixed
// 1200 dpi. False when the print service did not answer.
bool TakeOwnResolution(QPrinter& printer)
{
    int dpi = platform::PrinterResolution(printer.printerName().toStdString());
    if (dpi > 0)
        printer.setResolution(dpi);
    return dpi >= 0;
}

// A warning of the print dialog's own, owned by the window waiting for it.
void Warn(QWidget* owner, ModalSession& session, const QString& text)
{
    platform::FrameFinishing<QMessageBox> box(QMessageBox::Warning, QPrintDialog::tr("Print"), text, QMessageBox::Ok,
                                              owner);
    session.Run(box);
}

} // namespace

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent)
    : m_pd{nullptr, flags}
    , m_bPrintSetupOnly(printSetupOnly)
    , m_pParentWnd(parent)
{
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hDC = nullptr;
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    QWidget* ownerWidget = platform::WidgetOf(owner ? owner->m_hWnd : nullptr);
    ModalSession session(owner);

    // A print service that is not there or does not answer is said so at
    // once, not waited for.
    if (std::string problem = platform::PrintServiceProblem(platform::QueryPrintServiceState()); !problem.empty()) {
        Warn(ownerWidget, session, QString::fromStdString(problem));
        return IDCANCEL;
    }
    // Every opening starts from the system's default printer and its defaults.
    QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        Warn(ownerWidget, session,
             QPrintDialog::tr("No printers are installed. Install a printer "
                              "with your system's printer settings, then try again."));
        return IDCANCEL;
    }
    auto printer = std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);

    BoundedPrintDialog dialog(printer.get(), ownerWidget);
    dialog.Offer(m_pd.Flags, m_bPrintSetupOnly);
    if (session.Run(dialog) != QDialog::Accepted) {
        if (std::string problem = platform::PrintServiceProblem(dialog.State()); !problem.empty())
            Warn(ownerWidget, session, QString::fromStdString(problem));
        return IDCANCEL;
    }

    // Output goes to the printer itself, never to a file.
    if (printer->outputFormat() != QPrinter::NativeFormat || !printer->outputFileName().isEmpty())
        return IDCANCEL;
    if (!TakeOwnResolution(*printer)) {
        Warn(ownerWidget, session,
             QString::fromStdString(platform::PrintServiceProblem(PrintServiceState::NotAnswering)));
        return IDCANCEL;
    }
    if (m_pd.Flags & PD_RETURNDC)
        m_pd.hDC = new PrinterDeviceContext(std::move(printer));
    return IDOK;
}
