/*
 * Reads the user's EV colour bands and turns an EV into a colour, an rgba text or a style sheet. A
 * value takes the colour of the first border it lies below, and the last colour when it lies below
 * none. read starts from the defaults and replaces only what it can parse, while bordersAscend
 * tests the stored texts directly, before they are used as bands.
 */
#include "evfe/widgets/EvColors.h"

#include "evfe/widgets/EvColorSettings.h"
#include "foundation/look/TextContrast.h"

#include "common/IniText.h"
#include "common/ProgramSettings.h"

#include <QSettings>

#include <cmath>

namespace {
const char* const group = "EV_Colors";
}

EvColorSettings EvColorSettings::read(QSettings& settings, Bands which)
{
    EvColorSettings bands;
    settings.beginGroup(group);
    const QVariant coding = settings.value("colorCoding");
    if (coding.isValid()) {
        // An ini file yields text, and toBool takes nearly any text for true, even "off". Hence
        // only the two exact words are accepted.
        const QString text = coding.toString();
        if (coding.userType() == QMetaType::Bool || text == QLatin1String("true") || text == QLatin1String("false"))
            bands.colorCoding = coding.toBool();
        else
            bands.unreadable = true;
    }
    if (bands.colorCoding || which == Bands::Always) {
        for (int k = 0; k < borderCount; ++k) {
            const QVariant stored = settings.value(QString("border%1").arg(k + 1));
            // toFloat also reports failure for a missing key, so isValid below tells a missing
            // value from an unreadable one.
            bool number = false;
            const float border = stored.toFloat(&number);
            if (number)
                bands.borders[k] = border;
            else if (stored.isValid())
                bands.unreadable = true;
        }
        for (int k = 0; k < colorCount; ++k) {
            const QVariant stored = settings.value(QString("color%1").arg(k + 1));
            if (stored.canConvert<QColor>() && stored.value<QColor>().isValid())
                bands.colors[k] = stored.value<QColor>();
            else if (stored.isValid())
                bands.unreadable = true;
        }
    }
    settings.endGroup();
    return bands;
}

QStringList EvColorSettings::borderKeys()
{
    QStringList keys;
    for (int k = 1; k <= borderCount; ++k)
        keys << QString("border%1").arg(k);
    return keys;
}

bool EvColorSettings::bordersAscend(const SettingsValueTexts& stored)
{
    const EvColorSettings defaults;
    float previous = 0;
    for (int k = 0; k < borderCount; ++k) {
        float border = defaults.borders[std::size_t(k)];
        const auto text = stored.find(QString("border%1").arg(k + 1));
        if (text != stored.end()) {
            bool number = false;
            const std::optional<QVariant> value = iniStoredValue(text->second);
            border = value ? value->toFloat(&number) : 0.0f;
            if (!number)
                return false;
        }
        // The first border is exempt, as in evColorFor. From the second on, a border that is not
        // finite ends the list and later ones are not looked at.
        if (k > 0 && !std::isfinite(border))
            return true;
        // Equal borders fail too. With border1 stored as -5 and the rest at their defaults,
        // border2 is -10 and the answer is false.
        if (k > 0 && !(border > previous))
            return false;
        previous = border;
    }
    return true;
}

EvColorSettings EvColorSettings::read()
{
    const ProgramSettings settings;
    return read(*settings);
}

QColor evColorFor(float value)
{
    const EvColorSettings bands = EvColorSettings::read();
    if (!bands.colorCoding)
        return QColor(0, 0, 0, 0);
    if (value < bands.borders[0])
        return bands.colors[0];
    // A border belongs to the band above it: with the defaults, 0.5 gives colors[4], 1 gives
    // colors[5] and 5 gives colors[6].
    for (int k = 1; k < EvColorSettings::borderCount; ++k) {
        // A shortened list still ends in the last colour: with three finite borders, colours 0, 1,
        // 2 and 6 are used.
        if (!std::isfinite(bands.borders[k]))
            return bands.colors[6];
        if (value < bands.borders[k])
            return bands.colors[k];
    }
    return bands.colors[6];
}

QString evColorText(float value)
{
    const QColor color = evColorFor(value);
    return QString("%1,%2,%3,%4").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QString evFieldColors(float value)
{
    const QColor fieldBackground(255, 255, 255);
    const QColor seen = composedOver(evColorFor(value), fieldBackground);
    const QString background =
        QString("background-color:rgba(%1,%2,%3,255);").arg(seen.red()).arg(seen.green()).arg(seen.blue());
    const QColor text = readableTextOn(seen);
    return text == QColor(0, 0, 0) ? background : background + QString("color:%1;").arg(text.name());
}
