/*
 * Names each filter class the program asks the system for as a compile-time constant, grouped by
 * its place in a graph: sources and splitters, decoders, multiplexers and writers, then renderers
 * and tees. Nothing here creates a filter; a caller passes one of these ids on and has to cope
 * with a class that is absent. The DMO ids are the exception, as they go through a wrapper filter
 * instead of being created as filters themselves. Being inline constexpr variables, the ids have
 * one address across the program, so records that store a const CLSID pointer, such as
 * AMOVIESETUP_FILTER, can point at them for good.
 */
#pragma once
// Class ids of the standard and installed filters that the system creates by class id. The
// runtime registers those it provides (platform/dshow's system filters); the others stay
// unregistered, and creating them fails as it does where they are not installed.
#include "com/Guid.h"

// Sources and splitters.
inline constexpr CLSID CLSID_AsyncReader = MakeGuid("{E436EBB5-524F-11CE-9F53-0020AF0BA770}");
// Reads ASF files by itself as a source filter, so it needs no CLSID_AsyncReader in front of it.
inline constexpr CLSID CLSID_WMAsfReader = MakeGuid("{187463A0-5BB7-11D3-ACBE-0080C75E246E}");
inline constexpr CLSID CLSID_WMSourceFilter = MakeGuid("{6B6D0800-9ADA-11D0-A520-00A0D10129C0}");
// A splitter has no file of its own: it pulls bytes from the filter connected to its input pin,
// usually CLSID_AsyncReader, and can offer its stream pins only once that connection has let it
// read the headers.
inline constexpr CLSID CLSID_AviSplitter = MakeGuid("{1B544C20-FD0B-11CE-8C63-00AA0044B51E}");
inline constexpr CLSID CLSID_DvSplitter = MakeGuid("{4EB31670-9FC6-11CF-AF6E-00AA00B67A42}");
inline constexpr CLSID CLSID_Mpeg1Splitter = MakeGuid("{336475D0-942A-11CE-A870-00AA002FEAB5}");
inline constexpr CLSID CLSID_Mpeg2Splitter = MakeGuid("{3AE86B20-7BE8-11D1-ABE6-00A0C905F375}");
inline constexpr CLSID CLSID_Mpeg2Demultiplexer = MakeGuid("{AFB6C280-2C41-11D3-8A60-0000F81E0E4A}");
inline constexpr CLSID CLSID_PixelaMpeg2Splitter = MakeGuid("{F1388BEE-7140-4CD8-BF10-4565147E2B35}");
inline constexpr CLSID CLSID_WavParser = MakeGuid("{D51BD5A1-7548-11CF-A520-0080C77EF58A}");
// Differs from CLSID_WavParser only in the last digit of the first field, A0 against A1.
inline constexpr CLSID CLSID_QuickTimeParser = MakeGuid("{D51BD5A0-7548-11CF-A520-0080C77EF58A}");
inline constexpr CLSID CLSID_OggSplitter = MakeGuid("{F07E245F-5A1F-4D1E-8BFF-DC31D84A55AB}");
inline constexpr CLSID CLSID_Ac3Splitter = MakeGuid("{280A3020-86CF-11D1-ABE6-00A0C905F375}");
inline constexpr CLSID CLSID_OpenMgSplitter = MakeGuid("{742976CB-10BF-46B4-B649-AEBB0D7CFBA9}");
inline constexpr CLSID CLSID_AudioCdTrackSource = MakeGuid("{49AE6E20-7AE8-43E8-9E69-AFA01B4902CE}");
inline constexpr CLSID CLSID_AudioTestSource = MakeGuid("{1FA74D73-19ED-4C39-92EF-F47F1372FE60}");
inline constexpr CLSID CLSID_VideoTestSource = MakeGuid("{1B9B842B-20FB-41EF-B6B1-C4BDF2485B96}");

// Video decoders. The two Indeo 3.2 and 4.4 wrappers share one decoder.
inline constexpr CLSID CLSID_AviDecompressor = MakeGuid("{CF49D4E0-1115-11CE-B03A-0020AF0BA770}");
inline constexpr CLSID CLSID_DivxDecoder = MakeGuid("{78766964-0000-0010-8000-00AA00389B71}");
inline constexpr CLSID CLSID_DvVideoDecoder = MakeGuid("{B1B77C00-C3E4-11CF-AF79-00AA00B67A42}");
// This id has the shape FourCCGuid builds in MediaTypes.h: a code as first field, then a fixed
// tail. Read low byte first, 0x31345649 is 49 56 34 31, the characters IV41, so the class id
// equals MEDIASUBTYPE_IV41. Only the context tells whether the value means a filter or a format.
inline constexpr CLSID CLSID_IndeoDecoder = MakeGuid("{31345649-0000-0010-8000-00AA00389B71}");
inline constexpr CLSID CLSID_Indeo5Decoder = MakeGuid("{30355649-0000-0010-8000-00AA00389B71}");
inline constexpr CLSID CLSID_MjpegDecompressor = MakeGuid("{301056D0-6DFF-11D2-9EEB-006008039E37}");
inline constexpr CLSID CLSID_Mpeg1VideoDecoder = MakeGuid("{FEB50740-7BEF-11CE-9BD9-0000E202599C}");
inline constexpr CLSID CLSID_Mpeg2VideoDecoder = MakeGuid("{9BC1B781-85E3-11D2-98D0-0080C84E9C39}");
inline constexpr CLSID CLSID_Mpeg4Decoder = MakeGuid("{82CCD3E0-F71A-11D0-9FE5-00609778EA66}");
// Only the last two bytes set this apart from CLSID_Mpeg4Decoder, AAAA against EA66, so compare
// whole ids and never just the leading fields.
inline constexpr CLSID CLSID_DivxMpeg4Decoder = MakeGuid("{82CCD3E0-F71A-11D0-9FE5-00609778AAAA}");
inline constexpr CLSID CLSID_FfdMpeg4Decoder = MakeGuid("{04FE9017-F873-410E-871E-AB91661A4EF7}");
inline constexpr CLSID CLSID_XvidDecoder = MakeGuid("{64697678-0000-0010-8000-00AA00389B71}");
inline constexpr CLSID CLSID_InterVideoVideoDecoder = MakeGuid("{0246CA20-776D-11D2-8010-00104B9B8592}");
inline constexpr CLSID CLSID_WMVideoDecoder = MakeGuid("{4FACBBA1-FFD8-4CD7-8228-61E2F65CB1AE}");
inline constexpr CLSID CLSID_WMVideoDecoder8 = MakeGuid("{521FB373-7654-49F2-BDB1-0C6E6660714F}");
inline constexpr CLSID CLSID_IcmHandler = MakeGuid("{B9D1F322-C401-11D0-A520-000000000000}");

// Video decoder DMOs, created inside CLSID_DMOWrapperFilter (dshow/Codecs.h).
inline constexpr CLSID CLSID_WMVideoDecoderDmo = MakeGuid("{82D353DF-90BD-4382-8BC2-3F6192B76E34}");
// Create the wrapper first, then pass this id to IDMOWrapperFilter::Init with
// DMOCATEGORY_VIDEO_DECODER. Creating the wrapper proves nothing about the codec; a DMO that is
// not installed shows up only as a failure of Init.
inline constexpr CLSID CLSID_Mpeg4DecoderDmo = MakeGuid("{F371728A-6052-4D47-827C-D039335DFE0A}");
inline constexpr CLSID CLSID_Mpeg43DecoderDmo = MakeGuid("{CBA9E78B-49A3-49EA-93D4-6BCBA8C4DE07}");
inline constexpr CLSID CLSID_Mpeg4sDecoderDmo = MakeGuid("{2A11BAE2-FE6E-4249-864B-9E9ED6E8DBC2}");

// Audio decoders and converters.
inline constexpr CLSID CLSID_AcmWrapper = MakeGuid("{6A08CF80-0E18-11CF-A24D-0020AFD79767}");
inline constexpr CLSID CLSID_Mp3Decoder = MakeGuid("{38BE3000-DBF4-11D0-860E-00A024CFEF6D}");
inline constexpr CLSID CLSID_MpegAudioDecoder = MakeGuid("{4A2286E0-7BEF-11CE-9BD9-0000E202599C}");
inline constexpr CLSID CLSID_AceLpNetDecoder = MakeGuid("{4009F700-AEBA-11D1-8344-00C04FB92EB7}");
inline constexpr CLSID CLSID_WMAudioDecoder = MakeGuid("{22E24591-49D0-11D2-BB50-006008320064}");
inline constexpr CLSID CLSID_VorbisDecoder = MakeGuid("{02391F44-2767-4E6A-A484-9B47B506F3A4}");
inline constexpr CLSID CLSID_Ac3Decoder = MakeGuid("{A753A1EC-973E-4718-AF8E-A3F554D45C44}");
inline constexpr CLSID CLSID_InterVideoAudioDecoder = MakeGuid("{7E2E0DC1-31FD-11D2-9C21-00104B3801F6}");
// One digit away from CLSID_IcmHandler, F321 here against F322 there.
inline constexpr CLSID CLSID_AcmHandler = MakeGuid("{B9D1F321-C401-11D0-A520-000000000000}");

// Audio decoder DMOs.
inline constexpr CLSID CLSID_WMAudioDecoderDmo = MakeGuid("{2EEB4ADF-4578-4D10-BCA7-BB955F56320A}");
// Goes to Init with DMOCATEGORY_AUDIO_DECODER, not the video category.
inline constexpr CLSID CLSID_WMSpeechDecoderDmo = MakeGuid("{874131CB-4ECC-443B-8948-746B89595D20}");

// Multiplexers and writers.
inline constexpr CLSID CLSID_AviMux = MakeGuid("{E2510970-F137-11CE-8B67-00AA00A3F1A6}");
inline constexpr CLSID CLSID_DvMux = MakeGuid("{129D7E40-C10D-11D0-AFB9-00AA00B67A42}");
inline constexpr CLSID CLSID_Mp3Mux = MakeGuid("{82EE0F98-EF8B-435C-8732-F83AF759B14D}");
inline constexpr CLSID CLSID_OggMux = MakeGuid("{8CAE96B7-85B1-4605-B23C-17FF5262B296}");
inline constexpr CLSID CLSID_WavMux = MakeGuid("{34D08FDA-F970-493B-BF28-A2C1B960C6A6}");
inline constexpr CLSID CLSID_FileSink = MakeGuid("{9F4D0519-BAD1-488E-9EAF-CFB68BC446D2}");
inline constexpr CLSID CLSID_FileWriter = MakeGuid("{8596E5F0-0DA5-11D0-BD21-00A0C911CE86}");
// Multiplexes and writes the file itself, so no CLSID_FileWriter follows it as one does after
// CLSID_AviMux.
inline constexpr CLSID CLSID_WMAsfWriter = MakeGuid("{7C23220E-55BB-11D3-8B16-00C04FB6BD3D}");

// Renderers, the colour space converter and tees.
inline constexpr CLSID CLSID_DSoundRender = MakeGuid("{79376820-07D0-11CF-A24D-0020AFD79767}");
inline constexpr CLSID CLSID_VideoRendererDefault = MakeGuid("{6BC1CFFA-8FC1-4261-AC22-CFB4CC38DB50}");
// A separate class from CLSID_VideoRendererDefault, so a search of a graph for one id does not
// find the other.
inline constexpr CLSID CLSID_VideoRenderer = MakeGuid("{70E102B0-5556-11CE-97C0-00AA0055595A}");
// Discards the samples it receives, which lets a branch of the graph end without showing or
// playing anything.
inline constexpr CLSID CLSID_NullRenderer = MakeGuid("{C1F400A4-3F08-11D3-9F0B-006008039E37}");
inline constexpr CLSID CLSID_ColorSpaceConverter = MakeGuid("{1643E180-90F5-11CE-97D5-00AA0055595A}");
inline constexpr CLSID CLSID_SmartTee = MakeGuid("{CC58E280-8AA1-11D1-B3F1-00AA003761C5}");
// Offers a further output pin each time its last free one is connected, whereas CLSID_SmartTee has
// just a capture and a preview pin.
inline constexpr CLSID CLSID_InfTee = MakeGuid("{F8388A40-D5BB-11D0-BE5A-0080C706568E}");
