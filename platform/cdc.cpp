/*
 * Binds CDC objects to device-context handles and passes drawing and printing calls on to the
 * handle, giving a failure value (FALSE, 0 or -1) when none is attached. FromHandle keeps one CDC
 * per handle in a process-wide map, and a handle's destructor removes its entry, so a temporary
 * lasts as long as its handle. CPaintDC wraps a window paint: it attaches the handle from
 * AfxBeginPaint when built and gives it back to AfxEndPaint when destroyed.
 */
#include "platform/cdc.h"

#include "platform/cwnd.h"
#include "platform/screen_dc.h"

#include <map>
#include <memory>

namespace {

std::map<HDC, std::unique_ptr<CDC>>& Temporaries()
{
    static std::map<HDC, std::unique_ptr<CDC>> temporaries;
    return temporaries;
}

} // namespace

DeviceContext::~DeviceContext() { Temporaries().erase(this); }

BOOL CDC::Attach(HDC hDC)
{
    m_hDC = hDC;
    return hDC != nullptr;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    return hDC;
}

CDC* CDC::FromHandle(HDC hDC)
{
    if (!hDC)
        return nullptr;
    // operator[] inserts an empty pointer for a handle not yet seen, so later calls for the same
    // handle get the same object.
    std::unique_ptr<CDC>& dc = Temporaries()[hDC];
    if (!dc) {
        dc = std::make_unique<CDC>();
        dc->Attach(hDC);
    }
    return dc.get();
}

BOOL CDC::DeleteDC()
{
    // Detaching first leaves this object without a handle before the handle's destructor runs.
    HDC hDC = Detach();
    if (!hDC)
        return FALSE;
    delete hDC;
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    OnSurface([&](auto& surface) { surface.Rectangle(left, top, right, bottom); });
    return m_hDC != nullptr;
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    if (!m_hDC || !icon)
        return FALSE;
    m_hDC->DrawIcon(x, y, icon);
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const
{
    if (!m_hDC)
        return 0;
    switch (index) {
    case HORZRES: return m_hDC->Width();
    case VERTRES: return m_hDC->Height();
    default: return 0;
    }
}

int CDC::StartDoc(DOCINFO* docInfo) { return m_hDC ? m_hDC->StartDoc(docInfo ? docInfo->lpszDocName : nullptr) : -1; }

int CDC::StartPage() { return m_hDC ? m_hDC->StartPage() : -1; }
int CDC::EndPage() { return m_hDC ? m_hDC->EndPage() : -1; }
int CDC::EndDoc() { return m_hDC ? m_hDC->EndDoc() : -1; }

CPaintDC::CPaintDC(CWnd* wnd)
    : m_hWndPaint(wnd ? wnd->m_hWnd : nullptr)
{
    Attach(AfxBeginPaint(m_hWndPaint));
}

CPaintDC::~CPaintDC() { AfxEndPaint(m_hWndPaint, Detach()); }
