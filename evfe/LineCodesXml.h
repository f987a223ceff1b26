#pragma once
// The line codes as values of our XML files: read whole, and refused with their place (XmlReading::MarkupError)
// when they name no code, rather than read as another.

#include "evfe/LineCodes.h"

#include "common/XmlStrictReading.h"

Street streetOf(const XmlReading::Node& element);
ActionSequence actionSequenceOf(const XmlReading::Node& element);
ActionType actionTypeOf(const XmlReading::Node& element, const XmlReading::Attribute& attribute);
