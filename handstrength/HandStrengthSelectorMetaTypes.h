#pragma once

#include "handstrength/HandStrengthSelectorChoices.h"

#include <QMetaType>

// The selector keeps its choices as combo-box item data, so each enumeration is a Qt meta-type; registering
// them under their own names also lets them be found by name (queued connections, stored variants).
Q_DECLARE_METATYPE(Comparator)
Q_DECLARE_METATYPE(HandValue)
Q_DECLARE_METATYPE(HighcardValue)
Q_DECLARE_METATYPE(PairValue)
Q_DECLARE_METATYPE(KickerValue)
Q_DECLARE_METATYPE(TwopairValue)
Q_DECLARE_METATYPE(PocketPairTwopairValue)
Q_DECLARE_METATYPE(TwoCardTwopairValue)
Q_DECLARE_METATYPE(OneCardTwopairValue)
Q_DECLARE_METATYPE(TripsValue)
Q_DECLARE_METATYPE(TripsTripsValue)
Q_DECLARE_METATYPE(FlushValue)
Q_DECLARE_METATYPE(FlushDrawValue)
Q_DECLARE_METATYPE(FlushDrawStrength)
Q_DECLARE_METATYPE(FlushDrawCardNumberValue)
Q_DECLARE_METATYPE(StraightDrawValue)
Q_DECLARE_METATYPE(StraightDrawCardNumberValue)

// Safe to call more than once; the selector calls it before it fills its boxes.
inline void registerHandStrengthSelectorMetaTypes()
{
    qRegisterMetaType<Comparator>("Comparator");
    qRegisterMetaType<HandValue>("HandValue");
    qRegisterMetaType<HighcardValue>("HighcardValue");
    qRegisterMetaType<PairValue>("PairValue");
    qRegisterMetaType<KickerValue>("KickerValue");
    qRegisterMetaType<TwopairValue>("TwopairValue");
    qRegisterMetaType<PocketPairTwopairValue>("PocketPairTwopairValue");
    qRegisterMetaType<TwoCardTwopairValue>("TwoCardTwopairValue");
    qRegisterMetaType<OneCardTwopairValue>("OneCardTwopairValue");
    qRegisterMetaType<TripsValue>("TripsValue");
    qRegisterMetaType<TripsTripsValue>("TripsTripsValue");
    qRegisterMetaType<FlushValue>("FlushValue");
    qRegisterMetaType<FlushDrawValue>("FlushDrawValue");
    qRegisterMetaType<FlushDrawStrength>("FlushDrawStrength");
    qRegisterMetaType<FlushDrawCardNumberValue>("FlushDrawCardNumberValue");
    qRegisterMetaType<StraightDrawValue>("StraightDrawValue");
    qRegisterMetaType<StraightDrawCardNumberValue>("StraightDrawCardNumberValue");
}
