// The shared XML writer: what it writes reads back as written, both by the strict layer (rapidxml) and by a
// conforming reader, which normalises blanks in attribute values and line ends everywhere.

#include "common/XmlStrictReading.h"
#include "common/XmlTextWriter.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Written
{
    std::string attribute;
    std::string text;
};

// attribute of the root and text of its one child, as a conforming reader gives them.
Written readConforming(const std::string& xml)
{
    QXmlStreamReader reader(QString::fromStdString(xml));
    Written read;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("root"))
            read.attribute = reader.attributes().value(QLatin1String("name")).toString().toStdString();
        else
            read.text = reader.readElementText().toStdString();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return read;
}

Written readStrict(const std::string& xml)
{
    XmlReading::SourceText source(xml);
    XmlReading::Document document;
    EXPECT_EQ(source.parse(document), "");
    const XmlReading::Node* root = XmlReading::firstChildElement(document);
    const XmlReading::Attribute* name = root->first_attribute("name");
    return Written{std::string(name->value(), name->value_size()),
                   XmlReading::textOf(*XmlReading::firstChildElement(*root))};
}

TEST(XmlTextWriter, EveryValueReadsBackAsWritten)
{
    const std::string values[] = {"plain",
                                  "tab\there",
                                  "two\nlines",
                                  "carriage\rreturn",
                                  "windows\r\nline",
                                  "\t\n\r",
                                  "quote \" and 'apostrophe' <&>",
                                  " lead and trail "};
    for (const std::string& value : values) {
        std::string xml;
        XmlTextWriter writer(xml);
        writer.start("root");
        writer.attribute("name", value);
        writer.leaf("value", value);
        writer.end();
        EXPECT_EQ(xml.find('\r'), std::string::npos) << xml;
        const Written conforming = readConforming(xml);
        EXPECT_EQ(conforming.attribute, value) << xml;
        EXPECT_EQ(conforming.text, value) << xml;
        const Written strict = readStrict(xml);
        EXPECT_EQ(strict.attribute, value) << xml;
        EXPECT_EQ(strict.text, value) << xml;
    }
}

TEST(XmlTextWriter, BlanksInAttributesAreCharacterReferences)
{
    std::string xml;
    XmlTextWriter writer(xml);
    writer.start("a");
    writer.attribute("n", "x\ty\nz\r");
    writer.end();
    EXPECT_EQ(xml, "<a n=\"x&#9;y&#10;z&#13;\"/>\n");
}

// A parsed element is written as the printer lays it out, its text joined from texts and CDATA sections.
TEST(XmlTextWriter, ParsedElementsKeepTheirLayout)
{
    std::string source = "<r a=\"1\"><v><![CDATA[<x>]]>y</v><e/></r>";
    XmlReading::Document document;
    document.parse<XmlReading::parseFlags>(source.data());
    std::string xml;
    XmlTextWriter writer(xml);
    writer.element(*document.first_node());
    EXPECT_EQ(xml, "<r a=\"1\">\n\t<v>&lt;x&gt;y</v>\n\t<e/>\n</r>\n");
}

} // namespace
