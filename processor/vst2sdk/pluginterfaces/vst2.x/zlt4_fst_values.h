// The interface's standard values for the names that FST leaves unnumbered.
// Included only by aeffect.h, after FST itself.

#undef audioMasterCloseWindow
#undef audioMasterOpenWindow
#undef audioMasterSetIcon
#undef audioMasterUpdateDisplay
#undef audioMasterGetParameterQuantization
#undef audioMasterGetNumAutomatableParameters
#undef audioMasterGetAutomationState
#undef audioMasterGetInputLatency
#undef audioMasterGetOutputLatency
#undef audioMasterGetDirectory
#undef audioMasterGetLanguage
#undef audioMasterGetOutputSpeakerArrangement
#undef audioMasterOfflineGetCurrentMetaPass
#undef audioMasterOfflineGetCurrentPass
#undef audioMasterOfflineRead
#undef audioMasterOfflineStart
#undef audioMasterOfflineWrite
#undef audioMasterGetNextPlug
#undef audioMasterGetPreviousPlug
#undef audioMasterIdle
#undef audioMasterNeedIdle
#undef audioMasterIOChanged
#undef audioMasterPinConnected
#undef audioMasterSetOutputSampleRate
#undef audioMasterSetTime
#undef audioMasterWillReplaceOrAccumulate
#undef audioMasterVendorSpecific
#undef effConnectInput
#undef effConnectOutput
#undef effEditTop
#undef effGetNumMidiInputChannels
#undef effGetNumMidiOutputChannels
#undef effGetTailSize
#undef effIdle
#undef effKeysRequired
#undef effSetBypass
#undef effBeginSetProgram
#undef effEndSetProgram
#undef kSpeakerArrStereoSurround
#undef kSpeakerArrStereoCenter
#undef kSpeakerArrStereoSide
#undef kSpeakerArrStereoCLfe
#undef kSpeakerArr30Cine
#undef kSpeakerArr30Music
#undef kSpeakerArr31Cine
#undef kSpeakerArr31Music
#undef kSpeakerArr40Cine
#undef kSpeakerArr40Music
#undef kSpeakerArr41Cine
#undef kSpeakerArr41Music
#undef kSpeakerArr50
#undef kSpeakerArr51
#undef kSpeakerArr60Cine
#undef kSpeakerArr60Music
#undef kSpeakerArr61Cine
#undef kSpeakerArr61Music
#undef kSpeakerArr70Cine
#undef kSpeakerArr70Music
#undef kSpeakerArr71Cine
#undef kSpeakerArr71Music
#undef kSpeakerArr80Cine
#undef kSpeakerArr80Music
#undef kSpeakerArr81Cine
#undef kSpeakerArr81Music
#undef kSpeakerC
#undef kSpeakerLfe
#undef kSpeakerLs
#undef kSpeakerRs
#undef kSpeakerLc
#undef kSpeakerRc
#undef kSpeakerS
#undef kSpeakerSl
#undef kSpeakerSr
#undef kSpeakerTm
#undef kSpeakerTfl
#undef kSpeakerTfc
#undef kSpeakerTfr
#undef kSpeakerTrl
#undef kSpeakerTrc
#undef kSpeakerTrr
#undef kSpeakerLfe2
#undef kVstSmpte24fps
#undef kVstSmpte25fps
#undef kVstSmpte2997fps
#undef kVstSmpte30fps
#undef kVstSmpte2997dfps
#undef kVstSmpte30dfps
#undef kVstSmpteFilm16mm
#undef kVstSmpteFilm35mm
#undef kVstSmpte239fps
#undef kVstSmpte249fps
#undef kVstSmpte599fps
#undef kVstSmpte60fps
#undef kVstPinIsActive
#undef kVstPinIsStereo
#undef kVstPinUseSpeaker
#undef kVstAutomationWriting
#undef kVstAutomationReading
#undef VstSpeakerArrangement

// Typed like FST's own enumerators, so they convert where those do.
constexpr auto audioMasterCloseWindow = static_cast<t_fstHostOpcode> (40);
// The renaming macros must be undefined before this point, or the line would declare FST's
// placeholder name a second time. The number is what passes between plugin and host, so a wrong
// one still compiles but asks for something else. Open is 39, close is 40.
constexpr auto audioMasterOpenWindow = static_cast<t_fstHostOpcode> (39);
constexpr auto audioMasterSetIcon = static_cast<t_fstHostOpcode> (36);
// Asks the host to refresh what it shows of the plugin, such as the program name. At 42 it lies
// just below audioMasterBeginEdit, which the last assertion in this header holds at 43.
constexpr auto audioMasterUpdateDisplay = static_cast<t_fstHostOpcode> (42);
// 12 here and 11 on the next line: the list does not run in numeric order, so a number cannot be
// told from its neighbour's.
constexpr auto audioMasterGetParameterQuantization = static_cast<t_fstHostOpcode> (12);
constexpr auto audioMasterGetNumAutomatableParameters = static_cast<t_fstHostOpcode> (11);
// The reply is a small state code, not a mask. The kVstAutomation bits further down belong to the
// time information's flags and must not be tested against it.
constexpr auto audioMasterGetAutomationState = static_cast<t_fstHostOpcode> (24);
// Asks about the host's latency, 18 for input and 19 for output. The plugin reports its own delay
// through a field of the effect structure instead.
constexpr auto audioMasterGetInputLatency = static_cast<t_fstHostOpcode> (18);
constexpr auto audioMasterGetOutputLatency = static_cast<t_fstHostOpcode> (19);
// The answer is a pointer carried in the integer return value, so the caller has to cast it back.
constexpr auto audioMasterGetDirectory = static_cast<t_fstHostOpcode> (41);
// 38 comes right after audioMasterCanDo, which is asserted to be 37 at the end.
constexpr auto audioMasterGetLanguage = static_cast<t_fstHostOpcode> (38);
// 31 is also effConnectInput's number below. The two do not clash, because this one travels to the
// host and that one to the plugin, and their enum types differ.
constexpr auto audioMasterGetOutputSpeakerArrangement = static_cast<t_fstHostOpcode> (31);
// The five offline requests fill 25 to 29 without a gap: start, read, write, current pass, current
// meta pass. They stand here in another order.
constexpr auto audioMasterOfflineGetCurrentMetaPass = static_cast<t_fstHostOpcode> (29);
constexpr auto audioMasterOfflineGetCurrentPass = static_cast<t_fstHostOpcode> (28);
constexpr auto audioMasterOfflineRead = static_cast<t_fstHostOpcode> (26);
constexpr auto audioMasterOfflineStart = static_cast<t_fstHostOpcode> (25);
constexpr auto audioMasterOfflineWrite = static_cast<t_fstHostOpcode> (27);
// Next is 21 and previous is 20, the reverse of the order of the lines.
constexpr auto audioMasterGetNextPlug = static_cast<t_fstHostOpcode> (21);
constexpr auto audioMasterGetPreviousPlug = static_cast<t_fstHostOpcode> (20);
// Lets a plugin that keeps the host waiting, in a modal loop for instance, give the host's idle
// work a turn.
constexpr auto audioMasterIdle = static_cast<t_fstHostOpcode> (3);
// With this the plugin asks for effIdle calls, so 14 in this direction and 53 in the other belong
// to one exchange.
constexpr auto audioMasterNeedIdle = static_cast<t_fstHostOpcode> (14);
// Tells the host that fields of the effect structure, such as channel counts or latency, have
// changed and need to be read again.
constexpr auto audioMasterIOChanged = static_cast<t_fstHostOpcode> (13);
// In the reply 0 means connected, so a host that does not know the request counts as having the
// pin connected.
constexpr auto audioMasterPinConnected = static_cast<t_fstHostOpcode> (4);
constexpr auto audioMasterSetOutputSampleRate = static_cast<t_fstHostOpcode> (30);
constexpr auto audioMasterSetTime = static_cast<t_fstHostOpcode> (9);
// The reply has three values, 0 for unsupported, 1 for replacing and 2 for accumulating, so it
// cannot be read as yes or no.
constexpr auto audioMasterWillReplaceOrAccumulate = static_cast<t_fstHostOpcode> (22);
// The arguments mean only what both sides have agreed on, so a receiver must recognise them before
// using them.
constexpr auto audioMasterVendorSpecific = static_cast<t_fstHostOpcode> (35);
// From here the opcodes go from host to plugin and take FST's plugin enum type. The index argument
// selects the pin, and a value of 0 means disconnected.
constexpr auto effConnectInput = static_cast<t_fstPluginOpcode> (31);
constexpr auto effConnectOutput = static_cast<t_fstPluginOpcode> (32);
// 20 also stands for audioMasterGetPreviousPlug; again only the direction separates them.
constexpr auto effEditTop = static_cast<t_fstPluginOpcode> (20);
// 78 for input and 79 for output are the highest plugin opcodes in this list.
constexpr auto effGetNumMidiInputChannels = static_cast<t_fstPluginOpcode> (78);
constexpr auto effGetNumMidiOutputChannels = static_cast<t_fstPluginOpcode> (79);
// The reply counts samples, with two special values: 0 leaves the matter to the host and 1 means
// no tail. 52 follows effCanDo, asserted below as 51.
constexpr auto effGetTailSize = static_cast<t_fstPluginOpcode> (52);
// The call a plugin asks for with audioMasterNeedIdle. It is separate from the editor's idle call.
constexpr auto effIdle = static_cast<t_fstPluginOpcode> (53);
constexpr auto effKeysRequired = static_cast<t_fstPluginOpcode> (57);
// The value argument switches bypass on or off. A reply of 0 means that the plugin did not handle
// it and the host has to bypass it itself.
constexpr auto effSetBypass = static_cast<t_fstPluginOpcode> (44);
// 67 and 68 form a bracket: the host sends the first before it changes the program and the second
// afterwards.
constexpr auto effBeginSetProgram = static_cast<t_fstPluginOpcode> (67);
constexpr auto effEndSetProgram = static_cast<t_fstPluginOpcode> (68);
// Speaker layouts start here. They continue from mono at 0 and stereo at 1 and fill 2 to 27
// without a gap.
constexpr auto kSpeakerArrStereoSurround = static_cast<t_fstSpeakerArrangementType> (2);
// kSpeakerC below is also 3 and has the same enum type, so the compiler accepts either in place of
// the other. This one describes a whole layout, that one the position of a single speaker.
constexpr auto kSpeakerArrStereoCenter = static_cast<t_fstSpeakerArrangementType> (3);
constexpr auto kSpeakerArrStereoSide = static_cast<t_fstSpeakerArrangementType> (4);
constexpr auto kSpeakerArrStereoCLfe = static_cast<t_fstSpeakerArrangementType> (5);
// The two digits give the main channels and the low-frequency channels, so 30 has three channels.
// The third is a centre speaker in the Cine form and a surround speaker in the Music form.
constexpr auto kSpeakerArr30Cine = static_cast<t_fstSpeakerArrangementType> (6);
constexpr auto kSpeakerArr30Music = static_cast<t_fstSpeakerArrangementType> (7);
// Four channels, yet the value is 8: the values are codes and must not be used as channel counts.
constexpr auto kSpeakerArr31Cine = static_cast<t_fstSpeakerArrangementType> (8);
constexpr auto kSpeakerArr31Music = static_cast<t_fstSpeakerArrangementType> (9);
// Cine has a centre and one surround speaker, Music a left and a right surround. Mixing them up
// keeps the channel count right but sends two channels to the wrong places.
constexpr auto kSpeakerArr40Cine = static_cast<t_fstSpeakerArrangementType> (10);
constexpr auto kSpeakerArr40Music = static_cast<t_fstSpeakerArrangementType> (11);
// Two above the 4.0 layout of the same kind, 10 to 12 for Cine and 11 to 13 for Music, with a
// low-frequency channel added.
constexpr auto kSpeakerArr41Cine = static_cast<t_fstSpeakerArrangementType> (12);
constexpr auto kSpeakerArr41Music = static_cast<t_fstSpeakerArrangementType> (13);
// 5.0 and 5.1 have no Cine or Music form, so this pair differs in the low-frequency channel: 14
// means five channels, 15 means six.
constexpr auto kSpeakerArr50 = static_cast<t_fstSpeakerArrangementType> (14);
constexpr auto kSpeakerArr51 = static_cast<t_fstSpeakerArrangementType> (15);
// The pairs by kind resume, even numbers for Cine and odd ones for Music, up to 27.
constexpr auto kSpeakerArr60Cine = static_cast<t_fstSpeakerArrangementType> (16);
constexpr auto kSpeakerArr60Music = static_cast<t_fstSpeakerArrangementType> (17);
constexpr auto kSpeakerArr61Cine = static_cast<t_fstSpeakerArrangementType> (18);
constexpr auto kSpeakerArr61Music = static_cast<t_fstSpeakerArrangementType> (19);
// Both seven-channel forms extend 5.0: Cine by speakers left and right of the centre, Music by
// side speakers.
constexpr auto kSpeakerArr70Cine = static_cast<t_fstSpeakerArrangementType> (20);
constexpr auto kSpeakerArr70Music = static_cast<t_fstSpeakerArrangementType> (21);
constexpr auto kSpeakerArr71Cine = static_cast<t_fstSpeakerArrangementType> (22);
constexpr auto kSpeakerArr71Music = static_cast<t_fstSpeakerArrangementType> (23);
// Eight channels fill the speakers array of VstSpeakerArrangement exactly.
constexpr auto kSpeakerArr80Cine = static_cast<t_fstSpeakerArrangementType> (24);
constexpr auto kSpeakerArr80Music = static_cast<t_fstSpeakerArrangementType> (25);
// 8.1 has nine channels, one more than the array declares, so a structure describing it needs
// extra memory behind its last element.
constexpr auto kSpeakerArr81Cine = static_cast<t_fstSpeakerArrangementType> (26);
constexpr auto kSpeakerArr81Music = static_cast<t_fstSpeakerArrangementType> (27);
// Single speaker positions start here, with a numbering of their own in which mono, left and right
// take 0 to 2. They share the layouts' enum type, so only the field a value is stored in shows
// which kind it is.
constexpr auto kSpeakerC = static_cast<t_fstSpeakerArrangementType> (3);
constexpr auto kSpeakerLfe = static_cast<t_fstSpeakerArrangementType> (4);
// The surround pair is 5 and 6; the pair just left and right of the centre follows as 7 and 8.
constexpr auto kSpeakerLs = static_cast<t_fstSpeakerArrangementType> (5);
constexpr auto kSpeakerRs = static_cast<t_fstSpeakerArrangementType> (6);
constexpr auto kSpeakerLc = static_cast<t_fstSpeakerArrangementType> (7);
constexpr auto kSpeakerRc = static_cast<t_fstSpeakerArrangementType> (8);
// A single surround speaker in the middle, distinct from the pair at 5 and 6.
constexpr auto kSpeakerS = static_cast<t_fstSpeakerArrangementType> (9);
// The side pair. The order of the letters matters: kSpeakerSl is 10, while kSpeakerLs is the left
// surround at 5.
constexpr auto kSpeakerSl = static_cast<t_fstSpeakerArrangementType> (10);
constexpr auto kSpeakerSr = static_cast<t_fstSpeakerArrangementType> (11);
// 12 to 18 are the overhead positions: 12 in the middle, 13 to 15 in front from left to right, 16
// to 18 at the rear in the same order.
constexpr auto kSpeakerTm = static_cast<t_fstSpeakerArrangementType> (12);
constexpr auto kSpeakerTfl = static_cast<t_fstSpeakerArrangementType> (13);
constexpr auto kSpeakerTfc = static_cast<t_fstSpeakerArrangementType> (14);
constexpr auto kSpeakerTfr = static_cast<t_fstSpeakerArrangementType> (15);
constexpr auto kSpeakerTrl = static_cast<t_fstSpeakerArrangementType> (16);
constexpr auto kSpeakerTrc = static_cast<t_fstSpeakerArrangementType> (17);
constexpr auto kSpeakerTrr = static_cast<t_fstSpeakerArrangementType> (18);
// The second low-frequency channel. The first is 4, so code that looks for low-frequency channels
// has to test both numbers.
constexpr auto kSpeakerLfe2 = static_cast<t_fstSpeakerArrangementType> (19);
// Frame rates are codes, not frames per second: 24 fps is 0 and 25 fps is 1. As 0 is a real rate,
// it cannot serve as a mark for a missing one.
constexpr auto kVstSmpte24fps = static_cast<t_fstSmpteFrameRates> (0);
constexpr auto kVstSmpte25fps = static_cast<t_fstSmpteFrameRates> (1);
// 29.97 frames per second, a fraction that the code itself does not carry.
constexpr auto kVstSmpte2997fps = static_cast<t_fstSmpteFrameRates> (2);
constexpr auto kVstSmpte30fps = static_cast<t_fstSmpteFrameRates> (3);
// Drop-frame counting at the speed of code 2. It skips frame numbers, not frames, so converting to
// a time needs a different formula from code 2.
constexpr auto kVstSmpte2997dfps = static_cast<t_fstSmpteFrameRates> (4);
constexpr auto kVstSmpte30dfps = static_cast<t_fstSmpteFrameRates> (5);
constexpr auto kVstSmpteFilm16mm = static_cast<t_fstSmpteFrameRates> (6);
constexpr auto kVstSmpteFilm35mm = static_cast<t_fstSmpteFrameRates> (7);
// The codes jump from 7 to 10, so a table indexed by them needs 14 entries, with 8 and 9 unused.
// This one is 23.976 frames per second.
constexpr auto kVstSmpte239fps = static_cast<t_fstSmpteFrameRates> (10);
constexpr auto kVstSmpte249fps = static_cast<t_fstSmpteFrameRates> (11);
// 59.94 frames per second; 60 has its own code on the next line.
constexpr auto kVstSmpte599fps = static_cast<t_fstSmpteFrameRates> (12);
constexpr auto kVstSmpte60fps = static_cast<t_fstSmpteFrameRates> (13);
// The flags are plain ints, unlike the opcodes, so they can be combined with | and stored without
// a cast. An active stereo pin has 1 | 2 = 3.
constexpr int kVstPinIsActive = 1 << 0;
constexpr int kVstPinIsStereo = 1 << 1;
// Bit 2, value 4, says that the pin's arrangement field is filled in; without it that field should
// not be read.
constexpr int kVstPinUseSpeaker = 1 << 2;
// Bits 6 and 7 of the time information's flags, 64 and 128. Both may be set together, which gives
// 192.
constexpr int kVstAutomationWriting = 1 << 6;
constexpr int kVstAutomationReading = 1 << 7;

// A placeholder that FST numbers one day must agree with the value given here.
static_assert (fstPlaceholder_audioMasterCloseWindow >= 100000 || fstPlaceholder_audioMasterCloseWindow == 40, "audioMasterCloseWindow");
// A placeholder such as 100005 passes the first test and a real 39 the second; 38 would pass
// neither and stop the build with this name in the message.
static_assert (fstPlaceholder_audioMasterOpenWindow >= 100000 || fstPlaceholder_audioMasterOpenWindow == 39, "audioMasterOpenWindow");
static_assert (fstPlaceholder_audioMasterSetIcon >= 100000 || fstPlaceholder_audioMasterSetIcon == 36, "audioMasterSetIcon");
static_assert (fstPlaceholder_audioMasterUpdateDisplay >= 100000 || fstPlaceholder_audioMasterUpdateDisplay == 42, "audioMasterUpdateDisplay");
// The number is written out again rather than taken from the constant, so change both together.
// While FST still has a placeholder, the first test passes whatever the second says.
static_assert (fstPlaceholder_audioMasterGetParameterQuantization >= 100000 || fstPlaceholder_audioMasterGetParameterQuantization == 12, "audioMasterGetParameterQuantization");
static_assert (fstPlaceholder_audioMasterGetNumAutomatableParameters >= 100000 || fstPlaceholder_audioMasterGetNumAutomatableParameters == 11, "audioMasterGetNumAutomatableParameters");
static_assert (fstPlaceholder_audioMasterGetAutomationState >= 100000 || fstPlaceholder_audioMasterGetAutomationState == 24, "audioMasterGetAutomationState");
static_assert (fstPlaceholder_audioMasterGetInputLatency >= 100000 || fstPlaceholder_audioMasterGetInputLatency == 18, "audioMasterGetInputLatency");
static_assert (fstPlaceholder_audioMasterGetOutputLatency >= 100000 || fstPlaceholder_audioMasterGetOutputLatency == 19, "audioMasterGetOutputLatency");
static_assert (fstPlaceholder_audioMasterGetDirectory >= 100000 || fstPlaceholder_audioMasterGetDirectory == 41, "audioMasterGetDirectory");
static_assert (fstPlaceholder_audioMasterGetLanguage >= 100000 || fstPlaceholder_audioMasterGetLanguage == 38, "audioMasterGetLanguage");
static_assert (fstPlaceholder_audioMasterGetOutputSpeakerArrangement >= 100000 || fstPlaceholder_audioMasterGetOutputSpeakerArrangement == 31, "audioMasterGetOutputSpeakerArrangement");
// The offline numbers are checked one by one, so the message tells which of the five differs.
static_assert (fstPlaceholder_audioMasterOfflineGetCurrentMetaPass >= 100000 || fstPlaceholder_audioMasterOfflineGetCurrentMetaPass == 29, "audioMasterOfflineGetCurrentMetaPass");
static_assert (fstPlaceholder_audioMasterOfflineGetCurrentPass >= 100000 || fstPlaceholder_audioMasterOfflineGetCurrentPass == 28, "audioMasterOfflineGetCurrentPass");
static_assert (fstPlaceholder_audioMasterOfflineRead >= 100000 || fstPlaceholder_audioMasterOfflineRead == 26, "audioMasterOfflineRead");
static_assert (fstPlaceholder_audioMasterOfflineStart >= 100000 || fstPlaceholder_audioMasterOfflineStart == 25, "audioMasterOfflineStart");
static_assert (fstPlaceholder_audioMasterOfflineWrite >= 100000 || fstPlaceholder_audioMasterOfflineWrite == 27, "audioMasterOfflineWrite");
static_assert (fstPlaceholder_audioMasterGetNextPlug >= 100000 || fstPlaceholder_audioMasterGetNextPlug == 21, "audioMasterGetNextPlug");
static_assert (fstPlaceholder_audioMasterGetPreviousPlug >= 100000 || fstPlaceholder_audioMasterGetPreviousPlug == 20, "audioMasterGetPreviousPlug");
// Real opcodes lie far below 100000, so once FST gives a number, only the second test can pass.
static_assert (fstPlaceholder_audioMasterIdle >= 100000 || fstPlaceholder_audioMasterIdle == 3, "audioMasterIdle");
static_assert (fstPlaceholder_audioMasterNeedIdle >= 100000 || fstPlaceholder_audioMasterNeedIdle == 14, "audioMasterNeedIdle");
static_assert (fstPlaceholder_audioMasterIOChanged >= 100000 || fstPlaceholder_audioMasterIOChanged == 13, "audioMasterIOChanged");
static_assert (fstPlaceholder_audioMasterPinConnected >= 100000 || fstPlaceholder_audioMasterPinConnected == 4, "audioMasterPinConnected");
static_assert (fstPlaceholder_audioMasterSetOutputSampleRate >= 100000 || fstPlaceholder_audioMasterSetOutputSampleRate == 30, "audioMasterSetOutputSampleRate");
static_assert (fstPlaceholder_audioMasterSetTime >= 100000 || fstPlaceholder_audioMasterSetTime == 9, "audioMasterSetTime");
static_assert (fstPlaceholder_audioMasterWillReplaceOrAccumulate >= 100000 || fstPlaceholder_audioMasterWillReplaceOrAccumulate == 22, "audioMasterWillReplaceOrAccumulate");
static_assert (fstPlaceholder_audioMasterVendorSpecific >= 100000 || fstPlaceholder_audioMasterVendorSpecific == 35, "audioMasterVendorSpecific");
// The same check for the plugin opcodes, whose placeholders come from the other enum.
static_assert (fstPlaceholder_effConnectInput >= 100000 || fstPlaceholder_effConnectInput == 31, "effConnectInput");
static_assert (fstPlaceholder_effConnectOutput >= 100000 || fstPlaceholder_effConnectOutput == 32, "effConnectOutput");
static_assert (fstPlaceholder_effEditTop >= 100000 || fstPlaceholder_effEditTop == 20, "effEditTop");
static_assert (fstPlaceholder_effGetNumMidiInputChannels >= 100000 || fstPlaceholder_effGetNumMidiInputChannels == 78, "effGetNumMidiInputChannels");
static_assert (fstPlaceholder_effGetNumMidiOutputChannels >= 100000 || fstPlaceholder_effGetNumMidiOutputChannels == 79, "effGetNumMidiOutputChannels");
static_assert (fstPlaceholder_effGetTailSize >= 100000 || fstPlaceholder_effGetTailSize == 52, "effGetTailSize");
static_assert (fstPlaceholder_effIdle >= 100000 || fstPlaceholder_effIdle == 53, "effIdle");
static_assert (fstPlaceholder_effKeysRequired >= 100000 || fstPlaceholder_effKeysRequired == 57, "effKeysRequired");
static_assert (fstPlaceholder_effSetBypass >= 100000 || fstPlaceholder_effSetBypass == 44, "effSetBypass");
static_assert (fstPlaceholder_effBeginSetProgram >= 100000 || fstPlaceholder_effBeginSetProgram == 67, "effBeginSetProgram");
static_assert (fstPlaceholder_effEndSetProgram >= 100000 || fstPlaceholder_effEndSetProgram == 68, "effEndSetProgram");
// For the layouts a mismatch would be hard to notice at run time, since a neighbouring number
// often has the same channel count, as 6 and 7 do.
static_assert (fstPlaceholder_kSpeakerArrStereoSurround >= 100000 || fstPlaceholder_kSpeakerArrStereoSurround == 2, "kSpeakerArrStereoSurround");
static_assert (fstPlaceholder_kSpeakerArrStereoCenter >= 100000 || fstPlaceholder_kSpeakerArrStereoCenter == 3, "kSpeakerArrStereoCenter");
static_assert (fstPlaceholder_kSpeakerArrStereoSide >= 100000 || fstPlaceholder_kSpeakerArrStereoSide == 4, "kSpeakerArrStereoSide");
static_assert (fstPlaceholder_kSpeakerArrStereoCLfe >= 100000 || fstPlaceholder_kSpeakerArrStereoCLfe == 5, "kSpeakerArrStereoCLfe");
static_assert (fstPlaceholder_kSpeakerArr30Cine >= 100000 || fstPlaceholder_kSpeakerArr30Cine == 6, "kSpeakerArr30Cine");
static_assert (fstPlaceholder_kSpeakerArr30Music >= 100000 || fstPlaceholder_kSpeakerArr30Music == 7, "kSpeakerArr30Music");
static_assert (fstPlaceholder_kSpeakerArr31Cine >= 100000 || fstPlaceholder_kSpeakerArr31Cine == 8, "kSpeakerArr31Cine");
static_assert (fstPlaceholder_kSpeakerArr31Music >= 100000 || fstPlaceholder_kSpeakerArr31Music == 9, "kSpeakerArr31Music");
static_assert (fstPlaceholder_kSpeakerArr40Cine >= 100000 || fstPlaceholder_kSpeakerArr40Cine == 10, "kSpeakerArr40Cine");
static_assert (fstPlaceholder_kSpeakerArr40Music >= 100000 || fstPlaceholder_kSpeakerArr40Music == 11, "kSpeakerArr40Music");
static_assert (fstPlaceholder_kSpeakerArr41Cine >= 100000 || fstPlaceholder_kSpeakerArr41Cine == 12, "kSpeakerArr41Cine");
static_assert (fstPlaceholder_kSpeakerArr41Music >= 100000 || fstPlaceholder_kSpeakerArr41Music == 13, "kSpeakerArr41Music");
static_assert (fstPlaceholder_kSpeakerArr50 >= 100000 || fstPlaceholder_kSpeakerArr50 == 14, "kSpeakerArr50");
static_assert (fstPlaceholder_kSpeakerArr51 >= 100000 || fstPlaceholder_kSpeakerArr51 == 15, "kSpeakerArr51");
static_assert (fstPlaceholder_kSpeakerArr60Cine >= 100000 || fstPlaceholder_kSpeakerArr60Cine == 16, "kSpeakerArr60Cine");
static_assert (fstPlaceholder_kSpeakerArr60Music >= 100000 || fstPlaceholder_kSpeakerArr60Music == 17, "kSpeakerArr60Music");
static_assert (fstPlaceholder_kSpeakerArr61Cine >= 100000 || fstPlaceholder_kSpeakerArr61Cine == 18, "kSpeakerArr61Cine");
static_assert (fstPlaceholder_kSpeakerArr61Music >= 100000 || fstPlaceholder_kSpeakerArr61Music == 19, "kSpeakerArr61Music");
static_assert (fstPlaceholder_kSpeakerArr70Cine >= 100000 || fstPlaceholder_kSpeakerArr70Cine == 20, "kSpeakerArr70Cine");
static_assert (fstPlaceholder_kSpeakerArr70Music >= 100000 || fstPlaceholder_kSpeakerArr70Music == 21, "kSpeakerArr70Music");
static_assert (fstPlaceholder_kSpeakerArr71Cine >= 100000 || fstPlaceholder_kSpeakerArr71Cine == 22, "kSpeakerArr71Cine");
static_assert (fstPlaceholder_kSpeakerArr71Music >= 100000 || fstPlaceholder_kSpeakerArr71Music == 23, "kSpeakerArr71Music");
static_assert (fstPlaceholder_kSpeakerArr80Cine >= 100000 || fstPlaceholder_kSpeakerArr80Cine == 24, "kSpeakerArr80Cine");
static_assert (fstPlaceholder_kSpeakerArr80Music >= 100000 || fstPlaceholder_kSpeakerArr80Music == 25, "kSpeakerArr80Music");
static_assert (fstPlaceholder_kSpeakerArr81Cine >= 100000 || fstPlaceholder_kSpeakerArr81Cine == 26, "kSpeakerArr81Cine");
static_assert (fstPlaceholder_kSpeakerArr81Music >= 100000 || fstPlaceholder_kSpeakerArr81Music == 27, "kSpeakerArr81Music");
// Checked apart from kSpeakerArrStereoCenter, although both expect 3, because FST could number
// either one alone.
static_assert (fstPlaceholder_kSpeakerC >= 100000 || fstPlaceholder_kSpeakerC == 3, "kSpeakerC");
static_assert (fstPlaceholder_kSpeakerLfe >= 100000 || fstPlaceholder_kSpeakerLfe == 4, "kSpeakerLfe");
static_assert (fstPlaceholder_kSpeakerLs >= 100000 || fstPlaceholder_kSpeakerLs == 5, "kSpeakerLs");
static_assert (fstPlaceholder_kSpeakerRs >= 100000 || fstPlaceholder_kSpeakerRs == 6, "kSpeakerRs");
static_assert (fstPlaceholder_kSpeakerLc >= 100000 || fstPlaceholder_kSpeakerLc == 7, "kSpeakerLc");
static_assert (fstPlaceholder_kSpeakerRc >= 100000 || fstPlaceholder_kSpeakerRc == 8, "kSpeakerRc");
static_assert (fstPlaceholder_kSpeakerS >= 100000 || fstPlaceholder_kSpeakerS == 9, "kSpeakerS");
static_assert (fstPlaceholder_kSpeakerSl >= 100000 || fstPlaceholder_kSpeakerSl == 10, "kSpeakerSl");
static_assert (fstPlaceholder_kSpeakerSr >= 100000 || fstPlaceholder_kSpeakerSr == 11, "kSpeakerSr");
static_assert (fstPlaceholder_kSpeakerTm >= 100000 || fstPlaceholder_kSpeakerTm == 12, "kSpeakerTm");
static_assert (fstPlaceholder_kSpeakerTfl >= 100000 || fstPlaceholder_kSpeakerTfl == 13, "kSpeakerTfl");
static_assert (fstPlaceholder_kSpeakerTfc >= 100000 || fstPlaceholder_kSpeakerTfc == 14, "kSpeakerTfc");
static_assert (fstPlaceholder_kSpeakerTfr >= 100000 || fstPlaceholder_kSpeakerTfr == 15, "kSpeakerTfr");
static_assert (fstPlaceholder_kSpeakerTrl >= 100000 || fstPlaceholder_kSpeakerTrl == 16, "kSpeakerTrl");
static_assert (fstPlaceholder_kSpeakerTrc >= 100000 || fstPlaceholder_kSpeakerTrc == 17, "kSpeakerTrc");
static_assert (fstPlaceholder_kSpeakerTrr >= 100000 || fstPlaceholder_kSpeakerTrr == 18, "kSpeakerTrr");
static_assert (fstPlaceholder_kSpeakerLfe2 >= 100000 || fstPlaceholder_kSpeakerLfe2 == 19, "kSpeakerLfe2");
// Here the expected value is 0, so a 0 from FST passes as the real rate and not as a placeholder.
static_assert (fstPlaceholder_kVstSmpte24fps >= 100000 || fstPlaceholder_kVstSmpte24fps == 0, "kVstSmpte24fps");
static_assert (fstPlaceholder_kVstSmpte25fps >= 100000 || fstPlaceholder_kVstSmpte25fps == 1, "kVstSmpte25fps");
static_assert (fstPlaceholder_kVstSmpte2997fps >= 100000 || fstPlaceholder_kVstSmpte2997fps == 2, "kVstSmpte2997fps");
static_assert (fstPlaceholder_kVstSmpte30fps >= 100000 || fstPlaceholder_kVstSmpte30fps == 3, "kVstSmpte30fps");
static_assert (fstPlaceholder_kVstSmpte2997dfps >= 100000 || fstPlaceholder_kVstSmpte2997dfps == 4, "kVstSmpte2997dfps");
static_assert (fstPlaceholder_kVstSmpte30dfps >= 100000 || fstPlaceholder_kVstSmpte30dfps == 5, "kVstSmpte30dfps");
static_assert (fstPlaceholder_kVstSmpteFilm16mm >= 100000 || fstPlaceholder_kVstSmpteFilm16mm == 6, "kVstSmpteFilm16mm");
static_assert (fstPlaceholder_kVstSmpteFilm35mm >= 100000 || fstPlaceholder_kVstSmpteFilm35mm == 7, "kVstSmpteFilm35mm");
// Confirms the jump in the codes: a value of 8, from simply counting on after 7, would fail.
static_assert (fstPlaceholder_kVstSmpte239fps >= 100000 || fstPlaceholder_kVstSmpte239fps == 10, "kVstSmpte239fps");
static_assert (fstPlaceholder_kVstSmpte249fps >= 100000 || fstPlaceholder_kVstSmpte249fps == 11, "kVstSmpte249fps");
static_assert (fstPlaceholder_kVstSmpte599fps >= 100000 || fstPlaceholder_kVstSmpte599fps == 12, "kVstSmpte599fps");
static_assert (fstPlaceholder_kVstSmpte60fps >= 100000 || fstPlaceholder_kVstSmpte60fps == 13, "kVstSmpte60fps");
// Flag placeholders are 0 instead of a large number, so the first test differs from the ones
// above. No real flag is 0, which keeps the two cases apart.
static_assert (fstPlaceholder_kVstPinIsActive == 0 || fstPlaceholder_kVstPinIsActive == (1 << 0), "kVstPinIsActive");
static_assert (fstPlaceholder_kVstPinIsStereo == 0 || fstPlaceholder_kVstPinIsStereo == (1 << 1), "kVstPinIsStereo");
static_assert (fstPlaceholder_kVstPinUseSpeaker == 0 || fstPlaceholder_kVstPinUseSpeaker == (1 << 2), "kVstPinUseSpeaker");
// Expects 64 here and 128 on the next line; a plain index such as 6 would fail.
static_assert (fstPlaceholder_kVstAutomationWriting == 0 || fstPlaceholder_kVstAutomationWriting == (1 << 6), "kVstAutomationWriting");
static_assert (fstPlaceholder_kVstAutomationReading == 0 || fstPlaceholder_kVstAutomationReading == (1 << 7), "kVstAutomationReading");

// Room for 8 speakers, the size the framework's speaker-arrangement code allocates.
struct VstSpeakerArrangement
{
    // Takes one of the layout codes, the kSpeakerArr values, not a single speaker's position.
    int type;
    // Tells how many entries of the array are in use; the array's declared size says nothing about
    // that.
    int numChannels;
    // With 4-byte ints the entries start at offset 8, and at 112 bytes each the whole structure
    // takes 8 + 8 * 112 = 904 bytes.
    VstSpeakerProperties speakers[8];
};

// Host and plugin index the array separately, so a different size would shift every entry after
// the first.
static_assert (sizeof (VstSpeakerProperties) == 112, "speaker properties layout");
// These opcodes are numbered by FST itself and are not replaced above. The check shows that its
// own numbering agrees with the values filled in around it, such as 52 right after effCanDo.
static_assert (effCanDo == 51 && effGetChunk == 23 && effSetChunk == 24 && effProcessEvents == 25, "opcode numbering");
// The same check for the host's side, with one opcode from the start of the range and two from
// near its end.
static_assert (audioMasterVersion == 1 && audioMasterCanDo == 37 && audioMasterBeginEdit == 43, "host opcode numbering");
