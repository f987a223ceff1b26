/*
 * Finds the first element nested beyond a limit without building a tree or recursing. A cursor
 * moves once through the text, while a counter goes up at each start tag that opens content and
 * down at each closing tag; comments, CDATA sections and attribute values are stepped over without
 * counting. Where the text stops following the grammar the scan ends with null, so null means "not
 * too deep", not "well-formed".
 */
#include "common/XmlNestingGuard.h"

#include <rapidxml/rapidxml.hpp>

#include <cstring>

namespace XmlNestingGuard {

namespace {

class NestingScanner
{
public:
    explicit NestingScanner(const char* text) : m_text(text) {}

    // The name of the first element beyond the limit, or null.
    const char* firstBeyond(std::size_t limit)
    {
        if (std::strncmp(m_text, "\xEF\xBB\xBF", 3) == 0) {
            m_text += 3;
        }
        std::size_t depth = 0;
        for (;;) {
            skip(Tables::lookup_whitespace);
            if (*m_text == '\0') {
                return nullptr;
            }
            if (*m_text != '<') {
                if (depth == 0) {
                    return nullptr; // the parser expects '<'
                }
                m_text = std::strchr(m_text, '<'); // text content
                if (!m_text) {
                    return nullptr;
                }
                continue;
            }
            ++m_text;
            // At depth 0 a closing tag falls through to skipStartTag, which finds no name before
            // the "/" and so ends the scan. The name is not compared with the opening one, as
            // rapidxml with flags 0 does not compare them either.
            if (*m_text == '/' && depth > 0) {
                ++m_text;
                skip(Tables::lookup_node_name);
                skip(Tables::lookup_whitespace);
                if (*m_text++ != '>') {
                    return nullptr;
                }
                --depth;
            } else if (*m_text == '?') {
                if (!skipPast("?>")) {
                    return nullptr;
                }
            } else if (*m_text == '!') {
                if (!skipMarkupDeclaration()) {
                    return nullptr;
                }
            } else {
                // Kept before skipStartTag moves the cursor. With limit 2, an a holding b holding
                // c gives the c, as a pointer into the caller's text with no zero behind the name.
                const char* const name = m_text;
                bool hasContent = false;
                if (!skipStartTag(hasContent)) {
                    return nullptr;
                }
                // An empty-element tag adds no level of recursion.
                if (hasContent && ++depth > limit) {
                    return name;
                }
            }
        }
    }

private:
    using Tables = rapidxml::internal::lookup_tables<0>;

    void skip(const unsigned char* table)
    {
        // The cast keeps bytes above 7F from becoming negative indexes; the tables hold 0 for the
        // terminating zero, so the loop stops there.
        while (table[static_cast<unsigned char>(*m_text)]) {
            ++m_text;
        }
    }

    bool skipPast(const char* end)
    {
        const char* found = std::strstr(m_text, end);
        m_text = found ? found + std::strlen(end) : m_text;
        return found != nullptr;
    }

    // At the '!' of a comment, CDATA section, DOCTYPE or other "<!" node.
    bool skipMarkupDeclaration()
    {
        if (std::strncmp(m_text, "!--", 3) == 0) {
            return skipPast("-->");
        }
        if (std::strncmp(m_text, "![CDATA[", 8) == 0) {
            return skipPast("]]>");
        }
        if (std::strncmp(m_text, "!DOCTYPE", 8) == 0 &&
            Tables::lookup_whitespace[static_cast<unsigned char>(m_text[8])]) {
            // Only a DOCTYPE may hold '>' inside brackets.
            std::size_t brackets = 0;
            // brackets is unsigned: taking one off for a "]" without a "[" would wrap it to a huge
            // number and hide the closing ">".
            for (; *m_text && (brackets > 0 || *m_text != '>'); ++m_text) {
                brackets += *m_text == '[' ? 1 : 0;
                brackets -= *m_text == ']' && brackets > 0 ? 1 : 0;
            }
            return *m_text++ == '>';
        }
        return skipPast(">");
    }

    // At the first character of an element name; hasContent is false for an empty-element tag.
    bool skipStartTag(bool& hasContent)
    {
        const char* name = m_text;
        skip(Tables::lookup_node_name);
        if (m_text == name) {
            return false;
        }
        skip(Tables::lookup_whitespace);
        while (Tables::lookup_attribute_name[static_cast<unsigned char>(*m_text)]) {
            skip(Tables::lookup_attribute_name);
            skip(Tables::lookup_whitespace);
            if (*m_text++ != '=') {
                return false;
            }
            skip(Tables::lookup_whitespace);
            const char quote = *m_text++;
            if (quote != '"' && quote != '\'') {
                return false;
            }
            // A ">" between the quotes is passed over here, so it does not end the tag.
            m_text = std::strchr(m_text, quote);
            if (!m_text) {
                return false;
            }
            ++m_text;
            skip(Tables::lookup_whitespace);
        }
        hasContent = *m_text == '>';
        if (hasContent) {
            ++m_text;
            return true;
        }
        if (m_text[0] != '/' || m_text[1] != '>') {
            return false;
        }
        m_text += 2;
        return true;
    }

    // After a step has returned false this may be null or lie behind the terminating zero, so
    // nothing may be read through it again.
    const char* m_text;
};

} // namespace

const char* firstElementBeyond(const char* text, std::size_t limit)
{
    return NestingScanner(text).firstBeyond(limit);
}

bool isNestedDeeperThan(const char* text, std::size_t limit)
{
    return firstElementBeyond(text, limit) != nullptr;
}

} // namespace XmlNestingGuard
