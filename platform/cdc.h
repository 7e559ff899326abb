// A device context: the surface that the program draws on, on screen or on
// a printer page, in device pixels with y growing downwards.
#pragma once

#include "platform/device_context.h"
#include "platform/win_types.h"

class CWnd;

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

    // A temporary object for a handle; it belongs to the framework.
    static CDC* FromHandle(HDC hDC);
    // Releases the device context itself.
    BOOL DeleteDC();

    // Moves the current point; the point it had before.
    POINT MoveTo(int x, int y)
    {
        POINT previous{0, 0};
        OnSurface([&](auto& surface) {
            previous = POINT{surface.CurrentX(), surface.CurrentY()};
            surface.MoveTo(x, y);
        });
        return previous;
    }
    BOOL LineTo(int x, int y)
    {
        OnSurface([&](auto& surface) { surface.LineTo(x, y); });
        return m_hDC != nullptr;
    }

    // The screen and a printer's page only ever turn pixels black: a figure
    // takes its exact shortcuts there (see figure/marking_walk.h).
    template<typename Paint>
    bool PaintMarks(Paint&& paint)
    {
        bool painted = false;
        OnSurface([&](auto& surface) { painted = surface.PaintMarks(paint); });
        return painted;
    }

    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL DrawIcon(int x, int y, HICON icon);
    int GetDeviceCaps(int index) const;

    int StartDoc(DOCINFO* docInfo);
    int StartPage();
    int EndPage();
    int EndDoc();

private:
    // Calls draw(surface) with the surface in use, if there is one.
    template<typename Draw>
    void OnSurface(Draw&& draw) const
    {
        if (!m_hDC)
            return;
        if (m_hDC->screen)
            draw(*m_hDC->screen);
        else if (m_hDC->page)
            draw(*m_hDC->page);
    }
};

// The surface for one paint of a window's client area, limited to the part
// that needs painting; the picture goes onto the window when it ends.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

private:
    HWND m_hWndPaint;
};
