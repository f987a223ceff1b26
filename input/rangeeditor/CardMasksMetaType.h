#pragma once
// Lists of card masks travel in signals (selected combinations, blocked cards); the meta-type lets them be queued and
// recorded by signal spies.

#include "tallyforge/Tallyforge.h"

#include <QMetaType>

#include <vector>

Q_DECLARE_METATYPE(std::vector<BoardType>)
