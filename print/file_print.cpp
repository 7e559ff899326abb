/*
 * Prints the design on one page. It asks for a printer through the print dialog, which returns a
 * device context. It then draws the figure once over the printable area inside one document and
 * one page, and deletes the device context afterwards.
 */
#include "app/design_dlg.h"

#include "platform/cprint_dialog.h"

// File > Print: the figure on one page of the chosen printer.
void CDesignDlg::OnFilePrint()
{
    CPrintDialog dlg(
        FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION | PD_RETURNDC);
    if (dlg.DoModal() != IDOK)
        return;
    HDC hdc = dlg.m_pd.hDC;
    // The dialog can report OK yet give no device context, and then nothing is printed.
    if (!hdc)
        return;

    CDC* pDC = CDC::FromHandle(hdc);
    // The page is the printable area in device pixels with inclusive right and bottom edges. For
    // example, a HORZRES of 4960 gives right = 4959.
    RECT page{0, 0, pDC->GetDeviceCaps(HORZRES) - 1, pDC->GetDeviceCaps(VERTRES) - 1};

    DOCINFO docInfo{};
    docInfo.cbSize = sizeof(docInfo);
    docInfo.lpszDocName = "Vellorin";
    docInfo.lpszOutput = nullptr;
    docInfo.lpszDatatype = nullptr;
    docInfo.fwType = 0;

    // Drawing must fall between StartPage and EndPage, which in turn sit inside StartDoc and
    // EndDoc.
    pDC->StartDoc(&docInfo);
    pDC->StartPage();
    DrawDesign(pDC, page);
    pDC->EndPage();
    pDC->EndDoc();

    // PD_RETURNDC gives the caller the context, so it is deleted here once the document has ended.
    DeleteDC(hdc);
}
