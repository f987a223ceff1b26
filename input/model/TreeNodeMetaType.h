#pragma once
// Item models of range trees hand out their nodes under Qt::UserRole as this meta type, named "Range::TreeNode*".

#include "Range/tree/TreeNode.h"

#include <QMetaType>

Q_DECLARE_METATYPE(Range::TreeNode*)
