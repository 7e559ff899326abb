// Sets the process-wide design parameters for one scope, as the settings
// dialog would, and puts back the values that were there before.
#pragma once

#include "figure/design_params.h"

class ScopedDesignParams {
public:
    explicit ScopedDesignParams(DesignParams params = {})
        : m_saved(CurrentDesignParams())
    {
        Store(params);
    }
    ~ScopedDesignParams() { Store(m_saved); }
    ScopedDesignParams(const ScopedDesignParams&) = delete;
    ScopedDesignParams& operator=(const ScopedDesignParams&) = delete;

private:
    static void Store(DesignParams params)
    {
        g_dRatio = params.ratio;
        g_dAngleOffset = params.angleOffset;
    }

    DesignParams m_saved;
};
