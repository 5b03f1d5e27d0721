// Program table operations of BaseProcessor.
#include "BaseProcessor.h"

namespace QVO
{
namespace
{
    // Below 0 gives the first program, at or above the count the last.
    int clampProgramIndex (int index, int count) noexcept
    {
        // With a count of 0, index 0 would give -1, so both callers return early when there are no
        // programs.
        return index >= count ? count - 1 : std::max (index, 0);
    }
} // namespace

int BaseProcessor::getNumPrograms()
{
    return numPrograms;
}

int BaseProcessor::getCurrentProgram()
{
    return currentProgram;
}

void BaseProcessor::setCurrentProgram (int index)
{
    // Reading the flag also clears it, so a set flag swallows one call only and currentProgram
    // stays as it was.
    if (skipNextProgramChange.exchange (false))
        return;

    if (numPrograms <= 0)
        return;

    const auto i = clampProgramIndex (index, numPrograms);
    currentProgram = i;

    const auto& program = programs[i];

    // values[k] belongs to parameterIds[k]. An ID without a parameter is passed over, and
    // parameters from numValues on keep their current values.
    for (int k = 0; k < program.numValues; ++k)
        if (auto* parameter = parameters.getParameter (parameterIds[k]))
            parameter->setValueNotifyingHost (program.values[k]);
}

const juce::String BaseProcessor::getProgramName (int index)
{
    if (numPrograms <= 0)
        return {};

    return programs[clampProgramIndex (index, numPrograms)].name;
}

void BaseProcessor::changeProgramName (int, const juce::String&) {}

void BaseProcessor::createPrograms() {}

void BaseProcessor::setParameterAsGesture (int index, float value)
{
    if (index < 0 || index >= maxParameters)
        return;

    if (auto* parameter = parameters.getParameter (parameterIds[index]))
    {
        // The gesture calls bracket the change so that a host recording automation can take it as
        // one complete edit.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (value);
        parameter->endChangeGesture();
    }
}

} // namespace QVO
