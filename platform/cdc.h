// A device context: the surface that the program draws on, on screen or on
// a printer page, in device pixels with y growing downwards.
#pragma once

#include "platform/marking_part.h"
#include "platform/win_types.h"

class CWnd;
namespace platform {
class DrawingSurface;
}

struct DOCINFO {
    int cbSize;
    LPCTSTR lpszDocName;
    LPCTSTR lpszOutput;
    LPCTSTR lpszDatatype;
    DWORD fwType;
};

class CDC {
public:
    CDC() = default;
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC hDC);
    HDC Detach();

    // A temporary object for a handle, kept as long as the handle is.
    static CDC* FromHandle(HDC hDC);
    // Releases the device context itself.
    BOOL DeleteDC();

    // Moves the current point; the point it had before.
    POINT MoveTo(int x, int y);
    BOOL LineTo(int x, int y);

    // Lines only ever turn pixels black, on screen and on a printer's page,
    // so a figure takes its exact shortcuts here: PaintMarks calls paint(part)
    // for parts that together make up the surface, perhaps side by side.
    static constexpr bool kOnlyMarksBlack = true;
    bool PaintMarks(const platform::MarkPaint& paint);

    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL DrawIcon(int x, int y, HICON icon);
    int GetDeviceCaps(int index) const;

    int StartDoc(DOCINFO* docInfo);
    int StartPage();
    int EndPage();
    int EndDoc();

private:
    // The surface that lines go to, if there is one.
    platform::DrawingSurface* Surface() const;
};

// Releases a device context that the program owns, such as a printer's.
BOOL DeleteDC(HDC hDC);

// A paint of a window's client area: the part that needs painting, and the
// device context that is limited to it.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// Inside WM_PAINT: begins the paint that the window asks for; null outside.
HDC BeginPaint(HWND hWnd, PAINTSTRUCT* paint);
// The window shows what was painted.
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* paint);

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};
