/*
 * Runs Qt's print dialog for the system's printers and makes a printer device context for the one
 * chosen. DoModal starts from the default printer and turns the PD_ flags into dialog options.
 * When the user accepts, it sets the printer to the print service's default resolution. If
 * PD_RETURNDC is set, it then hands the printer to a new PrinterDeviceContext in m_pd.hDC, which
 * DeleteDC later deletes.
 */
#include "platform/cprint_dialog.h"

#include "platform/cwinapp.h"
#include "platform/owner_disabled.h"
#include "platform/printer_dc.h"
#include "platform/window_handle.h"

#include <cups/cups.h>

#include <QEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <cmath>

namespace {

// Qt's print dialog offers page ranges even when told not to; these are its
// page-range controls, taken away each time the dialog shows.
class PageRangesOff : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // This runs on every Show event, so the controls are disabled each time the dialog
        // appears. Names that find no control are skipped, and returning false lets the event
        // reach the dialog.
        if (event->type() == QEvent::Show)
            for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"})
                if (auto* control = watched->findChild<QWidget*>(name))
                    control->setEnabled(false);
        return false;
    }
};

// The printer's own default resolution, as its print service reports it; 0 if
// it reports none.
int DefaultResolution(const QString& printerName)
{
    QByteArray name = printerName.toUtf8();
    // With no destination the answer is 0; one that is found is freed below with cupsFreeDests.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return 0;
    int dpi = 0;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        ipp_attribute_t* resolution = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
        // Only an attribute of resolution type is read, and only the x resolution of its first
        // value is used.
        if (resolution && ippGetValueTag(resolution) == IPP_TAG_RESOLUTION) {
            int yres = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            int xres = ippGetResolution(resolution, 0, &yres, &units);
            // Per-centimetre values become per-inch: 118 per cm times 2.54 is 299.72, which rounds
            // to 300.
            dpi = units == IPP_RES_PER_CM ? static_cast<int>(std::lround(xres * 2.54)) : xres;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return dpi;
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
    // Cleared first, so a cancelled run leaves no handle from an earlier one.
    m_pd.hDC = nullptr;
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    QWidget* ownerWidget = AfxWidget(owner ? owner->m_hWnd : nullptr);
    OwnerDisabled disabled(owner);

    // Every opening starts from the system's default printer and its defaults.
    QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull()) {
        QMessageBox box(QMessageBox::Warning, QPrintDialog::tr("Print"),
                        QPrintDialog::tr("No printers are installed. Install a printer "
                                         "with your system's printer settings, then try again."),
                        QMessageBox::Ok, ownerWidget);
        AfxRunModal(box, disabled);
        return IDCANCEL;
    }
    // The unique_ptr frees the printer on every early return; it gives up ownership only for
    // PD_RETURNDC.
    auto printer = std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);

    QPrintDialog dialog(printer.get(), ownerWidget);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, !(m_pd.Flags & PD_HIDEPRINTTOFILE));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, !(m_pd.Flags & PD_NOSELECTION));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(m_pd.Flags & PD_NOPAGENUMS));
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    PageRangesOff pageRangesOff;
    if (m_pd.Flags & PD_NOPAGENUMS)
        dialog.installEventFilter(&pageRangesOff);
    if (m_bPrintSetupOnly)
        dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    if (AfxRunModal(dialog, disabled) != QDialog::Accepted)
        return IDCANCEL;

    // Output goes to the printer itself, never to a file.
    if (printer->outputFormat() != QPrinter::NativeFormat || !printer->outputFileName().isEmpty())
        return IDCANCEL;
    // Device pixels are the printer's own: its resolution, not Qt's fixed 1200 dpi.
    if (int dpi = DefaultResolution(printer->printerName()); dpi > 0)
        printer->setResolution(dpi);
    // Without PD_RETURNDC, IDOK is still returned, the printer is freed and m_pd.hDC stays null.
    if (m_pd.Flags & PD_RETURNDC)
        m_pd.hDC = new PrinterDeviceContext(std::move(printer));
    return IDOK;
}

BOOL DeleteDC(HDC hDC)
{
    if (!hDC)
        return FALSE;
    delete hDC;
    return TRUE;
}
