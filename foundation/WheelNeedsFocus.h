#pragma once
// A spin box or drop-down changes its value by the wheel only while it has the focus: a page scrolled by the wheel
// never changes a value that passes under the pointer. The wheel then scrolls what holds the field.

class QObject;

// An application-wide event filter doing so, owned by `owner`; installed on the application by its owner.
QObject* wheelNeedsFocusFilter(QObject* owner);
