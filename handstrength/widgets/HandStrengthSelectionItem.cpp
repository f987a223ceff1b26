/*
 * Builds a list row that carries one flag beside its text, so a picked row leads back to its bit.
 */
#include "handstrength/widgets/HandStrengthSelectionItem.h"

HandStrengthSelectionItem::HandStrengthSelectionItem(QListWidget* list, const QString& text, std::uint64_t flag)
    : QListWidgetItem(text, list), flag(flag)
{
}

HandStrengthSelectionItem::~HandStrengthSelectionItem() = default;
