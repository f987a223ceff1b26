/*
 * Turns the text of an XML element or attribute into a line code, or refuses it with a message
 * that quotes the text. Streets and sequences are matched against the texts their own writers
 * produce, so only a text that writing would emit is accepted.
 */
#include "evfe/LineCodesXml.h"

#include <stdexcept>

Street streetOf(const XmlReading::Node& element)
{
    const std::string text = XmlReading::textOf(element);
    for (const Street street : {Street::Preflop, Street::Flop, Street::Turn, Street::River}) {
        if (text == streetToText(street))
            return street;
    }
    XmlReading::refuse(element, " holds " + XmlReading::quoted(text) +
                                    ", which is no street (\"Preflop\", \"Flop\", \"Turn\" or \"River\").");
}

ActionSequence actionSequenceOf(const XmlReading::Node& element)
{
    const std::string text = XmlReading::textOf(element);
    // Each code is tried in turn because actionSequenceFromText would quietly read an unknown text
    // as "xf".
    for (const ActionSequence sequence :
         {ActionSequence::CheckFold, ActionSequence::CheckCall, ActionSequence::CheckRaise, ActionSequence::BetFold,
          ActionSequence::BetCall, ActionSequence::BetShip}) {
        if (text == actionSequenceToText(sequence))
            return sequence;
    }
    XmlReading::refuse(element,
                       " holds " + XmlReading::quoted(text) +
                           ", which is no action sequence (\"xf\", \"xc\", \"xr\", \"bf\", \"bc\" or \"bs\").");
}

ActionType actionTypeOf(const XmlReading::Node& element, const XmlReading::Attribute& attribute)
{
    const std::string text(attribute.value(), attribute.value_size());
    // An unknown text throws here without a place; the refusal adds the element and attribute.
    try {
        return actionTypeFromText(text);
    } catch (const std::runtime_error&) {
        XmlReading::refuse(element, attribute, " holds " + XmlReading::quoted(text) + ", which is no action.");
    }
}
