// The state chunk: its exact bytes, the round trip and every rejection rule.
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

using namespace zlt4test;

namespace
{
// The elements are sorted by ID, not by engine index. The text has 304 characters, which with 8
// header bytes and a final zero gives the 313 bytes of a fresh chunk.
const std::string freshText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OK>"
    "<PARAM id=\"EQIn\" value=\"1.0\"/><PARAM id=\"HiBoost\" value=\"0.0\"/><PARAM id=\"HiFreq\" value=\"2.0\"/>"
    "<PARAM id=\"LowBoost\" value=\"0.0\"/><PARAM id=\"LowFreq\" value=\"2.0\"/><PARAM id=\"MidCut\" value=\"0.0\"/>"
    "<PARAM id=\"MidFreq\" value=\"5.0\"/><PARAM id=\"Pow\" value=\"0.5\"/></OK>";

// Cuts off the 8 header bytes and the final zero. The chunk must hold at least 9 bytes, because
// the unsigned subtraction would wrap round below that.
std::string chunkText (const juce::MemoryBlock& chunk)
{
    return { static_cast<const char*> (chunk.getData()) + 8, chunk.getSize() - 9 };
}

// Builds a chunk by hand: magic, length, text, zero byte. The length is passed separately so that
// a test can declare one that does not match the text.
juce::MemoryBlock chunkFor (const std::string& text, int declaredLength)
{
    juce::MemoryOutputStream out;
    // The stream writes integers with the low byte first, so the chunk starts with the bytes 56 43
    // 32 21.
    out.writeInt (0x21324356);
    out.writeInt (declaredLength);
    out.write (text.data(), text.size());
    // The closing zero is not included in the declared length.
    out.writeByte (0);
    return out.getMemoryBlock();
}

juce::MemoryBlock chunkFor (const std::string& text)
{
    return chunkFor (text, static_cast<int> (text.size()));
}

juce::MemoryBlock save (QVO::BaseProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

TEST (StateChunk, FreshInstanceWritesThe313ByteChunk)
{
    auto processor = makeProcessor();
    const auto chunk = save (*processor);
    const auto* bytes = static_cast<const unsigned char*> (chunk.getData());

    // An assertion, not an expectation, since the bytes up to index 312 are read below.
    ASSERT_EQ (chunk.getSize(), 313u);
    // The second group of four is the text length, low byte first: 0x0130 is 304.
    EXPECT_EQ (std::vector<unsigned char> (bytes, bytes + 8),
               (std::vector<unsigned char> { 0x56, 0x43, 0x32, 0x21, 0x30, 0x01, 0, 0 }));
    EXPECT_EQ (chunkText (chunk), freshText);
    EXPECT_EQ (bytes[312], 0);
}

TEST (StateChunk, RoundTripKeepsValuesAndOrder)
{
    auto source = makeProcessor();
    setNormalised (*source, "LowBoost", 0.3f);
    setNormalised (*source, "MidFreq", 0.7f);
    setNormalised (*source, "EQIn", 0.0f);
    setNormalised (*source, "Pow", 0.0f);
    const auto chunk = save (*source);
    // The float 0.3 is written with 15 significant digits. These show its rounding error, and they
    // are enough to give back the identical float.
    EXPECT_NE (chunkText (chunk).find ("<PARAM id=\"LowBoost\" value=\"0.300000011920929\"/>"), std::string::npos);

    auto target = makeProcessor();
    target->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));

    for (const auto* id : { "EQIn", "LowFreq", "LowBoost", "MidFreq", "MidCut", "HiFreq", "HiBoost", "Pow" })
        EXPECT_EQ (rawValue (*target, id), rawValue (*source, id)) << id;

    // Comparing the texts also covers the order of the elements, which the values above do not.
    EXPECT_EQ (chunkText (save (*target)), chunkText (chunk));
}

TEST (StateChunk, RejectedChunksChangeNothing)
{
    const std::string valid = "<OK><PARAM id=\"LowBoost\" value=\"1.0\"/></OK>";
    auto goodChunk = chunkFor (valid);

    std::vector<std::pair<const char*, juce::MemoryBlock>> cases;
    // The header and one more byte make 9, so the sizes 0 to 8 are all too short. From size 4 on
    // the magic is already right, so it is not what rejects them.
    for (size_t size = 0; size <= 8; ++size)
        cases.emplace_back ("too short", juce::MemoryBlock (goodChunk.getData(), size));

    // Only the four magic bytes are turned round; length and text stay valid, so the byte order
    // alone decides.
    auto bigEndian = goodChunk;
    const unsigned char swapped[] { 0x21, 0x32, 0x43, 0x56 };
    bigEndian.copyFrom (swapped, 0, 4);
    cases.emplace_back ("magic big-endian", bigEndian);
    // The text behind these two lengths is valid and would set LowBoost to 1.0, so a reader that
    // ignored the length would be caught.
    cases.emplace_back ("length zero", chunkFor (valid, 0));
    cases.emplace_back ("length negative", chunkFor (valid, -5));
    cases.emplace_back ("not XML", chunkFor ("LowBoost = 1"));
    cases.emplace_back ("broken XML", chunkFor ("<OK><PARAM id=\"LowBoost\" value=\"1.0\"/>"));
    cases.emplace_back ("other root", chunkFor ("<STATE><PARAM id=\"LowBoost\" value=\"1.0\"/></STATE>"));
    cases.emplace_back ("empty text", chunkFor ("", 1));

    for (const auto& [what, chunk] : cases)
    {
        auto processor = makeProcessor();
        // A value off its default makes a reset to the defaults visible, not just an accepted
        // chunk.
        setNormalised (*processor, "MidCut", 0.25f);
        const auto before = chunkText (save (*processor));

        processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        EXPECT_EQ (rawValue (*processor, "LowBoost"), 0.0f) << what;
        EXPECT_EQ (chunkText (save (*processor)), before) << what;
    }

    auto processor = makeProcessor();
    // The size is that of a real chunk, so the null pointer itself has to be noticed before a byte
    // is read.
    processor->setStateInformation (nullptr, 313);
    EXPECT_EQ (chunkText (save (*processor)), freshText);
}

TEST (StateChunk, RootTagIsMatchedWithoutCaseAndKeptAsWritten)
{
    for (const auto* tag : { "ok", "Ok" })
    {
        auto processor = makeProcessor();
        const auto text = std::string ("<") + tag + "><PARAM id=\"HiBoost\" value=\"0.5\"/></" + tag + ">";
        const auto chunk = chunkFor (text);
        processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));

        EXPECT_EQ (rawValue (*processor, "HiBoost"), 0.5f) << tag;
        // The XML declaration and the space after it take 39 characters, so the root tag starts at
        // index 39 and, with its brackets, is 4 long.
        EXPECT_EQ (chunkText (save (*processor)).substr (39, 4), std::string ("<") + tag + ">") << tag;
    }
}

TEST (StateChunk, PartialAndOddElements)
{
    auto processor = makeProcessor();
    // Both values start off their defaults. MidCut shows that a missing element leaves the value
    // alone, while LowFreq, now at 4.0, shows that an element without a value brings back the
    // default 2.0.
    setNormalised (*processor, "MidCut", 0.25f);
    setNormalised (*processor, "LowFreq", 1.0f);

    const auto chunk =
        chunkFor ("<?xml version=\"1.0\"?>\n<OK>\n  <PARAM id=\"LowFreq\"/>\n  <PARAM id=\"Pow\" value=\"3.0\"/>\n"
                  "  <PARAM id=\"HiBoost\" value=\"loud\"/>\n  <PARAM id=\"LowBoost\" value=\"0.2\"/>\n"
                  "  <PARAM id=\"LowBoost\" value=\"0.4\"/>\n  <PARAM id=\"Unknown\" value=\"7\" extra=\"x\"/>\n</OK>\n");
    processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));

    EXPECT_EQ (rawValue (*processor, "LowFreq"), 2.0f) << "no value: the default";
    EXPECT_EQ (rawValue (*processor, "Pow"), 1.0f) << "above the range: the upper end";
    EXPECT_EQ (rawValue (*processor, "HiBoost"), 0.0f) << "not a number: 0";
    EXPECT_FLOAT_EQ (rawValue (*processor, "LowBoost"), 0.4f) << "the later element wins";
    EXPECT_EQ (rawValue (*processor, "MidCut"), 0.25f) << "missing: unchanged";

    // An unknown element survives with its extra attribute, and MidCut is written out although the
    // loaded chunk had no element for it.
    const auto saved = chunkText (save (*processor));
    EXPECT_NE (saved.find ("<PARAM id=\"Unknown\" value=\"7\" extra=\"x\"/>"), std::string::npos);
    EXPECT_NE (saved.find ("<PARAM id=\"MidCut\" value=\"0.25\"/>"), std::string::npos);
}

TEST (StateChunk, ALengthBeyondTheDataStillReadsCompleteXml)
{
    auto processor = makeProcessor();
    const std::string text = "<OK><PARAM id=\"MidCut\" value=\"0.75\"/></OK>";
    // The declared length is far beyond the data, so reading has to stop at the size the host
    // passed in.
    const auto chunk = chunkFor (text, 100000);
    processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    EXPECT_EQ (rawValue (*processor, "MidCut"), 0.75f);

    // Cut inside the document: the chunk no longer parses and is ignored.
    const auto cut = chunkFor (text.substr (0, 20), 100000);
    processor->setStateInformation (cut.getData(), static_cast<int> (cut.getSize()));
    // 0.75 is still the value from the first chunk; the cut one ends within the first ID.
    EXPECT_EQ (rawValue (*processor, "MidCut"), 0.75f);
}

TEST (StateChunk, TextThatIsNotValidUtf8OrEndsInsideATagIsRejected)
{
    const std::string cutInRoot = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OK";
    // The bytes go into an element name and into an attribute value, behind a valid parameter that
    // would set MidCut to 1.0 if the text were accepted or applied in part.
    auto withBytes = [] (const std::string& bytes)
    { return "<OK><PARAM id=\"MidCut\" value=\"1.0\"/><x" + bytes + " a=\"" + bytes + "\"/></OK>"; };

    // Stray bytes, a cut sequence, overlong forms (2, 3 and 4 bytes), a
    // surrogate, beyond U+10FFFF.
    for (const auto& text :
         { cutInRoot, withBytes ("\xff\xfe"), withBytes ("\x80"), withBytes ("\xc3"), withBytes ("\xe2\x82"),
           withBytes ("\xc0\xb2"), withBytes ("\xc1\xbf"), withBytes ("\xe0\x80\xaf"), withBytes ("\xf0\x8f\xbf\xbf"),
           withBytes ("\xed\xa0\x80"), withBytes ("\xf4\x90\x80\x80"), withBytes ("\xf5\x80\x80\x80") })
    {
        auto processor = makeProcessor();
        setNormalised (*processor, "MidCut", 0.25f);
        const auto before = chunkText (save (*processor));

        const auto chunk = chunkFor (text);
        processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        EXPECT_EQ (rawValue (*processor, "MidCut"), 0.25f);
        EXPECT_EQ (chunkText (save (*processor)), before);
    }
}

// A processing instruction inside the state would hang the XML reader (one
// followed by text) and is never saved, so a chunk with one is no state; one
// before the root, like the declaration, is fine.
TEST (StateChunk, ProcessingInstructionsOnlyBeforeTheRoot)
{
    // Each text also holds a MidCut of 1.0, which must not be applied. In the last one the two
    // opening characters merely stand inside a quoted attribute and still cause rejection, so the
    // rule goes by the characters and not by their role.
    const std::string inside[] {
        "<?xml version=\"1.0\"?> <OK><?pi?> text<PARAM id=\"MidCut\" value=\"1.0\"/></OK>",
        "<OK><PARAM id=\"MidCut\" value=\"1.0\"/><?xml version=\"?> \x06<OK>5\"/></OK>",
        "<OK><PARAM id=\"MidCut\" value=\"1.0\"/><?pi?><x/></OK>",
        "<OK><PARAM id=\"MidCut\" value=\"1.0\"/><x a=\"<?\"/></OK>",
    };

    for (const auto& text : inside)
    {
        auto processor = makeProcessor();
        setNormalised (*processor, "MidCut", 0.25f);
        const auto chunk = chunkFor (text);
        processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        EXPECT_EQ (rawValue (*processor, "MidCut"), 0.25f) << text;
    }

    auto processor = makeProcessor();
    // The declaration, a second instruction and a comment all stand before the root, where they do
    // no harm.
    const auto chunk =
        chunkFor ("<?xml version=\"1.0\"?><?other instruction?><!-- note --> <OK><PARAM id=\"MidCut\" value=\"1.0\"/></OK>");
    processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    EXPECT_EQ (rawValue (*processor, "MidCut"), 1.0f);
}

// Reserves the whole length first, since some tests ask for 100000 copies. The count must not be
// negative, as the cast would make it a huge size.
std::string repeated (const std::string& part, int times)
{
    std::string text;
    text.reserve (part.size() * static_cast<size_t> (times));

    for (int i = 0; i < times; ++i)
        text += part;

    return text;
}

// The framework's XML reader recurses once per nested element, so a deep
// chunk is no state: a saved one nests two levels. A few more are fine,
// whatever comments, CDATA, quoted '>' or '/' and empty elements stand
// around them; deeper ones are rejected however they are written: also where
// the reader, reading on past an error, would nest deeper than the text
// shows (a value without its '=', an end tag after a quoted '>', entity
// references that reach over elements), and so is a document type: the
// reader expands its entities into elements, and loops for ever on one that
// holds character references.
TEST (StateChunk, DeeplyNestedChunksAreRejected)
{
    // Stands near the start of each document, so MidCut tells the outcome: 1.0 if the chunk was
    // taken, otherwise the value from before.
    const std::string param = "<PARAM id=\"MidCut\" value=\"1.0\"/>";
    // Eight levels are the most allowed, counting the root: 1 + 7 in the first text, 1 + 6 + 1 in
    // the second. The hundred siblings in the fourth reach only level 3, and what follows the
    // closed root in the last does not count.
    const std::string accepted[] {
        "<OK>" + param + repeated ("<a>", 7) + repeated ("</a>", 7) + "</OK>",
        "<OK>" + param + repeated ("<a x='>'>", 6) + "<b/>" + repeated ("</a>", 6) + "</OK>",
        "<!-- <a><a><a><a><a><a><a><a> --><OK>" + param + "<![CDATA[<a><a><a><a><a><a><a><a>]]></OK>",
        "<OK>" + param + "<a x=\"/\">" + repeated ("<b>text</b>", 100) + "</a></OK>",
        "<OK>" + param + "</OK>" + repeated ("<a>", 50),
    };

    for (const auto& text : accepted)
    {
        auto processor = makeProcessor();
        const auto chunk = chunkFor (text);
        processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        // Some texts are very long, so a failure message shows only the first 80 characters.
        EXPECT_EQ (rawValue (*processor, "MidCut"), 1.0f) << text.substr (0, 80);
    }

    // The first two are one level too deep: 1 + 8 and 1 + 7 + 1. With 100000 levels a reader that
    // recurses for each would need as many nested calls, so the rejection has to come before the
    // text reaches it.
    const std::string rejected[] {
        "<OK>" + param + repeated ("<a>", 8) + repeated ("</a>", 8) + "</OK>",
        "<OK>" + param + repeated ("<a x=\"/\">", 7) + "<b/>" + repeated ("</a>", 7) + "</OK>",
        "<OK>" + param + repeated ("< a>", 8) + repeated ("</a>", 8) + "</OK>",
        "<OK>" + param + repeated ("<a/ >", 8) + "</OK>",
        "<OK>" + param + repeated ("<a>", 100000),
        "<!DOCTYPE OK [<!ENTITY e \"x\">]><OK>" + param + "</OK>",
        "<OK>" + param + "<a value\x1b\"/>" + repeated ("<a>", 20) + "\"/>" + repeated ("</a>", 21) + "</OK>",
        "<OK>" + param + repeated ("<a x='>'</'>", 20) + "</OK>",
        "<OK>" + param + "&" + repeated ("<a>", 20) + ";</OK>",
        "<OK>" + param + "<a x=\"&\">" + repeated ("<a>", 20) + ";\">" + "</a></OK>",
        "<!DOCTYPE OK [<!ENTITY e \"&#60;a&#62;\">]><OK>" + param + "&e;</OK>",
        "<!DOCTYPE OK [<!ENTITY e \"" + repeated ("<a>", 100000) + "\">]><OK>" + param + "&e;</OK>",
    };

    for (const auto& text : rejected)
    {
        auto processor = makeProcessor();
        setNormalised (*processor, "MidCut", 0.25f);
        // The saved text is compared as well as the value, so a rejected chunk may not leave
        // elements behind in the state either.
        const auto before = chunkText (save (*processor));
        const auto chunk = chunkFor (text);
        processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        EXPECT_EQ (rawValue (*processor, "MidCut"), 0.25f) << text.substr (0, 80);
        EXPECT_EQ (chunkText (save (*processor)), before) << text.substr (0, 80);
    }
}

// Reading and saving look up every attribute among its element's others,
// so an element with thousands of them would hold the state lock for
// seconds: a chunk is no state when one of its elements has more than a
// few dozen. A saved state's have two.
TEST (StateChunk, ElementsWithManyAttributesAreRejected)
{
    // The count includes id and value, which is why the loop starts at 2: a count of 33 adds a2 to
    // a32, 31 more. The names all differ, so this is not the case of a repeated attribute.
    auto withAttributes = [] (int count)
    {
        std::string text = "<OK><PARAM id=\"MidCut\" value=\"1.0\"";

        for (int i = 2; i < count; ++i)
            text += " a" + std::to_string (i) + "='x'";

        return text + "/></OK>";
    };

    // 2 is what a saved element has, 32 the most that is accepted.
    for (const int count : { 2, 32 })
    {
        auto processor = makeProcessor();
        const auto chunk = chunkFor (withAttributes (count));
        processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        EXPECT_EQ (rawValue (*processor, "MidCut"), 1.0f) << count;
    }

    // 33 is the first count refused; 40000 is large enough that reading it after all would be
    // noticed as a long delay.
    for (const int count : { 33, 40000 })
    {
        auto processor = makeProcessor();
        const auto chunk = chunkFor (withAttributes (count));
        processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        EXPECT_EQ (rawValue (*processor, "MidCut"), 0.0f) << count;
    }
}

TEST (StateChunk, TextInEveryUtf8LengthIsAccepted)
{
    auto processor = makeProcessor();
    // Sequences of two, three and four bytes follow each other directly, so the check has to
    // advance by the length of each. Two of them lie just below forms refused earlier: ED 9F BF
    // against ED A0 80, and F4 8F BF BF against F4 90 80 80.
    const auto chunk = chunkFor ("<OK><PARAM id=\"MidCut\" value=\"1.0\"/><x "
                                 "a=\"\xc3\xa9\xe2\x82\xac\xed\x9f\xbf\xf0\x9d\x84\x9e\xf4\x8f\xbf\xbf\"/></OK>");
    processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    EXPECT_EQ (rawValue (*processor, "MidCut"), 1.0f);
}

TEST (StateChunk, NotANumberNeverBecomesAValue)
{
    auto processor = makeProcessor();
    const auto chunk = chunkFor ("<OK><PARAM id=\"LowBoost\" value=\"nan\"/><PARAM id=\"Pow\" value=\"NaN\"/></OK>");
    processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    EXPECT_EQ (rawValue (*processor, "LowBoost"), 0.0f);
    // The default of Pow is 0.5, so 0.0 shows that the text is read as zero and is neither skipped
    // nor replaced by the default.
    EXPECT_EQ (rawValue (*processor, "Pow"), 0.0f);

    // A host may still set one directly; the saved state stays writable.
    processor->getParameters()[2]->setValue (std::numeric_limits<float>::quiet_NaN());
    // Index 2 of the host's parameter list is LowBoost, whereas the engine's index 2 is LowFreq;
    // the two orders must not be mixed up. The NaN is saved as 0.0, so it does not get into a
    // chunk.
    const auto saved = chunkText (save (*processor));
    EXPECT_NE (saved.find ("<PARAM id=\"LowBoost\" value=\"0.0\"/>"), std::string::npos) << saved;
    EXPECT_EQ (processor->getParameters()[2]->getCurrentValueAsText(), "0.00");
}

// Exponents too long for the framework's number reader read as the
// infinity or zero they denote (parameters clamp into their ranges); leading
// zeros do not count.
TEST (StateChunk, LongExponentsReadAsWhatTheyDenote)
{
    // Pairs the text of a value attribute with the raw MidFreq expected after clamping to the
    // range 0 to 10.
    struct Case
    {
        const char* text;
        float midFreq;
    };

    // Huge exponents end at 10 or, with a negative number, at 0, and a huge negative exponent
    // gives 0. With the zeros dropped, 8E1 is 80 and clamps to 10, while 0.0004e4 is 4 and lies
    // within the range.
    for (const auto& c : { Case { "1e22222222222", 10.0f }, Case { "-1.5E+306666666666", 0.0f }, Case { "7e-22222222222", 0.0f },
                           Case { "3.0e0000000000000000000", 3.0f }, Case { "8E00000000000000000000000001", 10.0f },
                           Case { "0.0004e0000000000004", 4.0f }, Case { "4.0e1 junk e99999999999", 10.0f } })
    {
        auto processor = makeProcessor();
        const auto chunk = chunkFor (std::string ("<OK><PARAM id=\"MidFreq\" value=\"") + c.text + "\"/></OK>");
        processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
        EXPECT_EQ (rawValue (*processor, "MidFreq"), c.midFreq) << c.text;
    }
}

TEST (StateChunk, ARepeatedAttributeSavesAsItRestores)
{
    auto processor = makeProcessor();
    // Taking the first value, -2, clamps to 0, while taking 99 would clamp to the upper end, so
    // the result tells which one counts.
    const auto chunk = chunkFor ("<OK><PARAM id=\"HiBoost\" value=\"-2\" value=\"99\"/></OK>");
    processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    EXPECT_EQ (rawValue (*processor, "HiBoost"), 0.0f);

    const auto saved = save (*processor);
    auto fresh = makeProcessor();
    // Moves the value off its default, so that the 0.0 below must come from the saved chunk.
    setNormalised (*fresh, "HiBoost", 0.5f);
    fresh->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    EXPECT_EQ (rawValue (*fresh, "HiBoost"), 0.0f);
}

TEST (StateChunk, RestoredChangesReachTheEngineWithTheNextBlock)
{
    auto [processor, engine] = makeRecordingProcessor();
    processor->prepareToPlay (44100.0, 64);
    // Confirms that nothing is waiting to be sent, so whatever is recorded later stems from the
    // restored state.
    processSilentBlock (*processor);
    EXPECT_TRUE (engine->sent.empty());

    const auto chunk = chunkFor ("<OK><PARAM id=\"LowFreq\" value=\"4.0\"/></OK>");
    processor->setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    processSilentBlock (*processor);

    // Restoring does not force a full resend: the next block compares as usual and sends only the
    // one parameter that moved, as a raw value.
    ASSERT_EQ (engine->sent.size(), 1u);
    EXPECT_EQ (engine->sent[0], std::make_pair (2, 4.0f));
}

} // namespace
