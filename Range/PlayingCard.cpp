#include "Range/PlayingCard.h"

#include <cstdlib>
#include <stdexcept>

namespace {

constexpr char valueCharacters[] = "AKQJT98765432X";
constexpr char suitCharacters[] = "AdhscSO";
constexpr int valueCount = 14;
constexpr int suitCount = 7;

int indexIn(const char* characters, int count, char c)
{
    for (int i = 0; i < count; ++i)
        if (characters[i] == c)
            return i;
    return -1;
}

} // namespace

int cardValueFromChar(char value)
{
    const int index = indexIn(valueCharacters, valueCount, value);
    if (index < 0)
        throw std::runtime_error("Invalid value description.");
    return index;
}

char cardValueToChar(int valueIndex)
{
    if (valueIndex < 0 || valueIndex >= valueCount)
        throw std::runtime_error("Invalid card value.");
    return valueCharacters[valueIndex];
}

int cardSuitFromChar(char suit)
{
    const int index = indexIn(suitCharacters, suitCount, suit);
    if (index < 0)
        throw std::runtime_error("Invalid suit description.");
    return index;
}

char cardSuitToChar(int suitIndex)
{
    if (suitIndex < 0 || suitIndex >= suitCount)
        throw std::runtime_error("Invalid suit value.");
    return suitCharacters[suitIndex];
}

PlayingCard::PlayingCard(int valueIndex, int suitIndex) : m_valueIndex(valueIndex), m_suitIndex(suitIndex)
{
    UpdateText();
}

PlayingCard::PlayingCard(const std::string& text) : m_valueIndex(0), m_suitIndex(0)
{
    SetFromText(text);
}

void PlayingCard::SetFromText()
{
    // A card text is exactly two characters; anything else would read past the text.
    if (m_text.size() != 2)
        throw std::runtime_error("Invalid card.");
    const int value = cardValueFromChar(m_text[0]);
    const int suit = cardSuitFromChar(m_text[1]);
    m_valueIndex = value;
    m_suitIndex = suit;
}

void PlayingCard::SetFromText(const std::string& text)
{
    if (text.size() != 2)
        throw std::runtime_error("Invalid card.");
    const int value = cardValueFromChar(text[0]);
    const int suit = cardSuitFromChar(text[1]);
    m_text = text;
    m_valueIndex = value;
    m_suitIndex = suit;
}

void PlayingCard::UpdateText()
{
    std::string text;
    text += cardValueToChar(m_valueIndex);
    text += cardSuitToChar(m_suitIndex);
    m_text = text;
}

bool PlayingCard::operator<(const PlayingCard& other) const
{
    if (m_valueIndex != other.m_valueIndex)
        return m_valueIndex < other.m_valueIndex;
    return m_suitIndex < other.m_suitIndex;
}

bool PlayingCard::operator==(const PlayingCard& other) const
{
    return m_valueIndex == other.m_valueIndex && m_suitIndex == other.m_suitIndex;
}

PlayingCard PlayingCard::Random()
{
    const int value = std::rand() % 13;
    const int suit = std::rand() % 4 + 1;
    return PlayingCard(value, suit);
}
