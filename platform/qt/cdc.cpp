/*
 * CDC wraps a device-context handle and forwards drawing, capability and printing calls to it.
 * With no handle attached, these calls return FALSE, 0, -1 or a zero point. FromHandle gives each
 * handle one CDC of its own, created on the first request and stored in the handle. CPaintDC
 * attaches the handle from BeginPaint for its lifetime and ends the paint when it is destroyed.
 */
#include "platform/cdc.h"

#include "platform/cwnd.h"
#include "platform/qt/device_context.h"

#include <memory>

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
    // The object lives as long as the handle, and repeated calls for one handle return that same
    // object.
    if (!hDC->temporary) {
        hDC->temporary = std::make_unique<CDC>();
        hDC->temporary->Attach(hDC);
    }
    return hDC->temporary.get();
}

// Detaching first leaves this object empty; with no handle attached the result is FALSE.
BOOL CDC::DeleteDC() { return ::DeleteDC(Detach()); }

BOOL DeleteDC(HDC hDC)
{
    if (!hDC)
        return FALSE;
    delete hDC;
    return TRUE;
}

platform::DrawingSurface* CDC::Surface() const { return m_hDC ? m_hDC->Surface() : nullptr; }

POINT CDC::MoveTo(int x, int y)
{
    platform::DrawingSurface* surface = Surface();
    return surface ? surface->MoveTo(x, y) : POINT{0, 0};
}

BOOL CDC::LineTo(int x, int y)
{
    platform::DrawingSurface* surface = Surface();
    if (surface)
        surface->LineTo(x, y);
    return surface != nullptr;
}

bool CDC::PaintMarks(const platform::MarkPaint& paint)
{
    platform::DrawingSurface* surface = Surface();
    return surface && surface->PaintMarks(paint);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    platform::DrawingSurface* surface = Surface();
    if (surface)
        surface->Rectangle(left, top, right, bottom);
    return surface != nullptr;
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
    // Only the width and height in device pixels are known; every other capability reads as 0.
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
    : m_ps{}
    , m_hWnd(wnd ? wnd->m_hWnd : nullptr)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
}
