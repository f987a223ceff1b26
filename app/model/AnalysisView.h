#pragma once
// What the window shows of an analysis: the scenario, and in the EV/FE tab the street, first actor, line and
// variant. A step of the undo history keeps the view it was made in, whatever the window shows later.

#include "evfe/EvFeTabState.h"

struct AnalysisView
{
    int scenario = -1; // the selector's row
    EvFeTabView tab;
};
