/*
 * The main window's dialog. It loads the application icon and gives it to the window, then
 * stretches the window to the full-screen size when it opens. When minimized it paints the icon
 * centred in the client area; otherwise it paints a framed white rectangle and then the figure.
 * Its two drawing members pass their work to the free functions of the figure code, with the
 * design parameters as they stand at each call.
 */
#include "app/design_dlg.h"

#include "figure/serif_figure.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CDesignDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_COMMAND(ID_FILE_PRINT, CDesignDlg::OnFilePrint)
END_MESSAGE_MAP()

CDesignDlg::CDesignDlg(CWnd* parent)
    : CDialog(IDD_MAIN, parent)
    , m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME))
{
}

BOOL CDesignDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // The one icon serves as both the large and the small icon.
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    // Nearly the whole screen; the framework then centres the window in the work area.
    int width = GetSystemMetrics(SM_CXFULLSCREEN);
    int height = GetSystemMetrics(SM_CYFULLSCREEN);
    MoveWindow(0, 0, width, height, TRUE);
    return TRUE;
}

void CDesignDlg::OnPaint()
{
    BOOL iconic = IsIconic();
    CPaintDC dc(this);
    if (iconic) {
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        int cxIcon = GetSystemMetrics(SM_CXICON);
        int cyIcon = GetSystemMetrics(SM_CYICON);
        RECT rect;
        GetClientRect(&rect);
        // Centred with rounding up; for example a 37-pixel-wide client and a 32-pixel icon give
        // (37 - 32 + 1) / 2 = 3.
        int x = (rect.right - rect.left - cxIcon + 1) / 2;
        int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
        return;
    }
    RECT rect;
    GetClientRect(&rect);
    // The device context's default white brush fills the client area and its default black pen
    // outlines it, before the figure draws over both.
    dc.Rectangle(&rect);
    DrawDesign(&dc, rect);
}

HCURSOR CDesignDlg::OnQueryDragIcon() { return m_hIcon; }

// The global qualifier reaches the free function, which this member of the same name would
// otherwise hide.
void CDesignDlg::DrawDesign(CDC* dc, const RECT& rect)
{
    ::DrawDesign(*dc, FigureRect{rect.left, rect.top, rect.right, rect.bottom}, CurrentDesignParams());
}

void CDesignDlg::DrawSerif(CDC* dc, const POINT& mid, int length, double angle)
{
    ::DrawSerif(*dc, FigurePoint{mid.x, mid.y}, length, angle, CurrentDesignParams());
}
