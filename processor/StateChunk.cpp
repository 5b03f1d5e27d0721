#include "StateChunk.h"

#include "NumberText.h"
#include "Utf8Text.h"
#include "XmlOutline.h"

#include <algorithm>
#include <cmath>

namespace QVO
{
namespace
{
    constexpr juce::uint32 chunkMagic = 0x21324356;
    constexpr int chunkHeaderBytes = 8;

    /** Element levels a chunk may nest; a saved state has two (the root and
        its "PARAM" children). */
    constexpr int maxElementDepth = 8;

    /** Attributes one element may have; a saved state's have two at most. */
    constexpr int maxAttributesPerElement = 32;

    const juce::Identifier& valueProperty()
    {
        static const juce::Identifier value ("value");
        return value;
    }

    // The chunk's XML, by the framework's own acceptance rules (more than 8
    // bytes, the magic, a positive length, the text cut at the data's end and
    // at a zero byte), and more that its parser needs: the text must be
    // well-formed UTF-8, which the parser otherwise reads past the end of; it
    // must end with a tag, so that a chunk cut inside its root's start tag is
    // not taken for an empty state; and it must be a plain document nesting
    // no deeper and holding no more attributes per element than a saved
    // state's few (see XmlOutline), since the parser recurses once per level,
    // loops for ever on a processing instruction past the prolog, makes
    // elements of entities, and takes quadratic time over attributes.
    std::unique_ptr<juce::XmlElement> parseChunk (const void* data, int sizeInBytes)
    {
        if (data == nullptr || sizeInBytes <= chunkHeaderBytes || juce::ByteOrder::littleEndianInt (data) != chunkMagic)
            return {};

        const auto declaredLength = static_cast<int> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

        if (declaredLength <= 0)
            return {};

        const auto* text = static_cast<const char*> (data) + chunkHeaderBytes;
        const auto available = std::min (sizeInBytes - chunkHeaderBytes, declaredLength);
        const auto length = static_cast<int> (std::find (text, text + available, '\0') - text);

        if (! isWellFormedUtf8 (text, length))
            return {};

        const auto outline = XmlOutline::of (text, length);

        if (! outline.isPlain || outline.maxElementDepth > maxElementDepth || outline.maxAttributes > maxAttributesPerElement)
            return {};

        const auto xmlText = juce::String::fromUTF8 (text, length).trimEnd();

        if (! xmlText.endsWithChar ('>'))
            return {};

        return juce::parseXML (xmlText);
    }

    // An element that names an attribute twice keeps the first: the one the
    // parameters read. Left alone, the tree would save the last one instead,
    // so a saved chunk would not restore the state it was saved from.
    void dropRepeatedAttributes (juce::XmlElement& element)
    {
        juce::StringArray names, values;

        for (int i = 0; i < element.getNumAttributes(); ++i)
        {
            if (! names.contains (element.getAttributeName (i)))
            {
                names.add (element.getAttributeName (i));
                values.add (element.getAttributeValue (i));
            }
        }

        if (names.size() != element.getNumAttributes())
        {
            element.removeAllAttributes();

            for (int i = 0; i < names.size(); ++i)
                element.setAttribute (names[i], values[i]);
        }

        for (auto* child : element.getChildIterator())
            dropRepeatedAttributes (*child);
    }

    // Value texts the parameters can read safely. A value that reads as not a
    // number counts as 0, like any other text that is not a number; left as
    // it is, it would become the parameter's value.
    void makeValuesReadable (juce::ValueTree& tree)
    {
        for (auto child : tree)
        {
            if (! child.hasProperty (valueProperty()))
                continue;

            const auto text = child.getProperty (valueProperty()).toString();
            const auto readable = withLongExponentsSaturated (text);

            if (std::isnan (readable.getDoubleValue()))
                child.setProperty (valueProperty(), 0.0, nullptr);
            else if (readable != text)
                child.setProperty (valueProperty(), readable, nullptr);
        }
    }

    // The framework gives a parameter that the restored tree does not list a
    // new child without a value, which resets it to its default. A chunk that
    // lacks a parameter should leave it as it is, so the missing children are
    // added first, in ascending ID order, holding the current raw values.
    void addMissingParameters (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree& tree)
    {
        static const juce::Identifier idProperty ("id"), paramType ("PARAM");

        juce::StringArray listed;
        for (const auto& child : tree)
            listed.add (child.getProperty (idProperty).toString());

        juce::StringArray missing;
        for (auto* parameter : parameters.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                if (! listed.contains (ranged->getParameterID()))
                    missing.add (ranged->getParameterID());

        missing.sort (false);

        for (const auto& id : missing)
        {
            juce::ValueTree child (paramType);
            child.setProperty (idProperty, id, nullptr);
            child.setProperty (valueProperty(), static_cast<double> (parameters.getRawParameterValue (id)->load()), nullptr);
            tree.appendChild (child, nullptr);
        }
    }
} // namespace

void writeStateChunk (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destination)
{
    // copyState flushes pending values into the tree under the manager's lock.
    auto state = parameters.copyState();

    // A host can set a parameter to not-a-number, which has no text form.
    for (auto child : state)
        if (const auto value = child.getProperty (valueProperty()); value.isDouble() && std::isnan (static_cast<double> (value)))
            child.setProperty (valueProperty(), 0.0, nullptr);

    if (auto xml = state.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destination);
}

void readStateChunk (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes)
{
    auto xml = parseChunk (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    dropRepeatedAttributes (*xml);
    auto tree = juce::ValueTree::fromXml (*xml);
    makeValuesReadable (tree);
    addMissingParameters (parameters, tree);
    parameters.replaceState (tree);
}

} // namespace QVO
