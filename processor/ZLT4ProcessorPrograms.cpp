// The nine factory programs.
#include "ZLT4Processor.h"

namespace QVO
{
namespace
{
    struct FactoryProgram
    {
        // Points to a string literal, which lives as long as the library.
        const char* name;
        // Positions follow ParameterIndex, not the host order in which the parameters are
        // registered. A row with too few values compiles and is filled up with 0; one with too
        // many does not.
        float values[ParameterIndex::count]; // normalised, by own index
    };

    // Pow, EQIn, LowFreq, LowBoost, MidFreq, MidCut, HiFreq, HiBoost
    constexpr FactoryProgram factoryPrograms[] {
        { "Default", { 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f } },
        { "Round", { 0.5f, 1.0f, 0.0f, 0.3f, 0.5f, 0.0f, 0.5f, 0.0f } },
        { "DeEsser", { 0.5f, 1.0f, 0.0f, 0.0f, 0.7f, 0.42f, 0.5f, 0.0f } },
        { "LoEndShaper", { 0.5f, 1.0f, 0.0f, 0.55f, 0.1f, 0.4f, 0.5f, 0.0f } },
        { "Master", { 0.5f, 1.0f, 0.0f, 0.1f, 0.4f, 0.16f, 0.75f, 0.27f } },
        { "Sizzle", { 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 0.0f, 1.0f, 0.7f } },
        { "Clang", { 0.5f, 1.0f, 1.0f, 0.62f, 0.5f, 0.0f, 0.5f, 0.0f } },
        { "Tweeter", { 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.75f, 0.64f } },
        { "BrokenTweeter", { 0.5f, 1.0f, 0.5f, 0.0f, 0.8f, 0.86f, 0.5f, 0.0f } },
    };
} // namespace

void ZLT4Processor::createPrograms()
{
    // numPrograms is both the next free slot and the program's number, so it goes up only after
    // the slot is filled. Starting from 0, Default gets 0 and BrokenTweeter gets 8. A second call
    // would append the programs again.
    for (const auto& factory : factoryPrograms)
    {
        auto& program = programs[numPrograms];
        program.number = numPrograms;
        program.name = factory.name;
        program.numValues = ParameterIndex::count;

        for (int k = 0; k < ParameterIndex::count; ++k)
            program.values[k] = factory.values[k];

        ++numPrograms;
    }
}

} // namespace QVO
