#pragma once
// One card as the user interface holds it, including wildcards and the suited/offsuit marks.
// The value and suit conversions below are the program's one definition of the order of card values.

#include <string>

// Value index: 0 ace, 1 king, ... 12 deuce, 13 any value ("X"). A lower index is a higher card.
int cardValueFromChar(char value);    // throws std::runtime_error "Invalid value description."
char cardValueToChar(int valueIndex); // throws std::runtime_error "Invalid card value."

// Suit index: 0 any suit ("A"), 1 "d", 2 "h", 3 "s", 4 "c", 5 suited mark ("S"), 6 offsuit mark ("O").
int cardSuitFromChar(char suit);    // throws std::runtime_error "Invalid suit description."
char cardSuitToChar(int suitIndex); // throws std::runtime_error "Invalid suit value."

class PlayingCard
{
public:
    PlayingCard(int valueIndex, int suitIndex);
    explicit PlayingCard(const std::string& text);

    // Sets both indices from the stored text; nothing changes when the text is not a card.
    void SetFromText();
    // Stores the text and sets the indices from it; nothing changes when the text is not a card.
    void SetFromText(const std::string& text);
    // Rebuilds the text from the two indices.
    void UpdateText();

    int GetValueIndex() const { return m_valueIndex; }
    int GetSuitIndex() const { return m_suitIndex; }
    const std::string& GetText() const { return m_text; }

    // Aces first; within one value: any suit, d, h, s, c, then the two marks.
    bool operator<(const PlayingCard& other) const;
    bool operator==(const PlayingCard& other) const;
    bool operator!=(const PlayingCard& other) const { return !(*this == other); }

    // A real card (never a wildcard or mark) from the standard generator: value first, then suit.
    static PlayingCard Random();

private:
    int m_valueIndex;
    int m_suitIndex;
    std::string m_text;
};
