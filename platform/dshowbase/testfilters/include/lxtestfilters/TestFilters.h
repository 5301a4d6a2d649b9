#pragma once
// The filters of the test filter module (lxtestfilters.so): a frame source, an in-place
// transform, a transform that changes the media type (twice: one for graph building, one never to
// be used by it), a counting sink, a renderer that is a reference clock and a sink that pulls a
// byte stream. Frames are YUY2 samples whose first four bytes hold the frame number; frame n
// lasts from n * kLxTestFrameTime to (n + 1) * kLxTestFrameTime, counted from the position the
// stream started at (a seek starts the times at 0 again).
#include "dshow/MediaTypes.h"
#include "dshow/Types.h"

inline constexpr CLSID CLSID_LxTestFrameSource = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2A01}");
inline constexpr CLSID CLSID_LxTestInPlace = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2A02}");
// YUY2 to UYVY, of normal merit.
inline constexpr CLSID CLSID_LxTestRecolour = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2A03}");
// YUY2 to RGB24, registered MERIT_DO_NOT_USE.
inline constexpr CLSID CLSID_LxTestRecolourUnused = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2A04}");
inline constexpr CLSID CLSID_LxTestCountingSink = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2A05}");
// A renderer of MEDIATYPE_Stream that pulls its input from an IAsyncReader.
inline constexpr CLSID CLSID_LxTestPullSink = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2A07}");

inline constexpr REFERENCE_TIME kLxTestFrameTime = kUnitsPerSecond / 25;

// The source's settings, answered by the filter; made before it pauses.
struct ILxTestFrameSource : IUnknown {
  // Frames until the end of the stream (default 100).
  virtual HRESULT SetFrameCount(LONG frames) = 0;
  // Bytes of each sample (at least 4; default 64).
  virtual HRESULT SetSampleSize(LONG bytes) = 0;
  // Filling frame `frame` fails with `failure`, which ends the stream as a streaming error.
  virtual HRESULT SetFailure(LONG frame, HRESULT failure) = 0;
  // Frames of width x height in a VIDEOINFOHEADER type (sample size 2 x width x height), each
  // `frameTime` long, instead of the 64-byte frames without a format block. A frame time of 0
  // leaves the type without one; the frames then last kLxTestFrameTime.
  virtual HRESULT SetVideoFormat(LONG width, LONG height, REFERENCE_TIME frameTime) = 0;
};
inline constexpr IID IID_ILxTestFrameSource = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2B01}");

// What the sink has received since it last left the stopped state.
struct SLxSinkCounts {
  LONG samples;
  LONG firstFrame;  // -1 before the first sample
  LONG lastFrame;
  LONG gaps;        // samples that did not follow the one before
  LONG endsOfStream;
  GUID subtype;     // of the connection
};

// One sample the sink received.
struct SLxSinkSample {
  REFERENCE_TIME start;  // 0 and 0 without times
  REFERENCE_TIME stop;
  LONG length;  // actual data length
  LONG size;    // of the buffer
};

struct ILxTestCountingSink : IUnknown {
  // The only subtype the input takes (GUID_NULL, the default: any video).
  virtual HRESULT SetAcceptedSubtype(REFGUID subtype) = 0;
  virtual HRESULT GetCounts(SLxSinkCounts* counts) = 0;
  // Objects of the module alive now, and objects made of a class so far.
  virtual HRESULT GetModuleObjects(LONG* objects) = 0;
  virtual HRESULT GetCreated(REFCLSID clsid, LONG* created) = 0;
  // Sample `index` (from 0) of the counted ones; E_INVALIDARG past the last kept (the first
  // 1,000 of a run are).
  virtual HRESULT GetSample(LONG index, SLxSinkSample* sample) = 0;
};
inline constexpr IID IID_ILxTestCountingSink = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2B02}");

// A renderer on the renderer base that is a reference clock (as an audio renderer is): it answers
// IReferenceClock with a clock of its own and presents each video sample at its time. Not in the
// filter category: graph building never picks it.
inline constexpr CLSID CLSID_LxTestClockRenderer = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2A06}");

struct ILxTestClockRenderer : IUnknown {
  // Samples presented since the renderer last left the stopped state.
  virtual HRESULT GetPresented(LONG* samples) = 0;
};
inline constexpr IID IID_ILxTestClockRenderer = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2B03}");

// The pull sink pulls the byte range set (default: all of it) on its reader thread from each
// pause out of stopped, keeps the bytes and reports EC_COMPLETE at the end of the range.
struct ILxTestPullSink : IUnknown {
  // A negative stop is the end of the stream.
  virtual HRESULT SetRange(LONGLONG start, LONGLONG stop) = 0;
  // The bytes pulled since the last pause from stopped, from the first piece's position on:
  // *size is their count, of which at most `capacity` are copied.
  virtual HRESULT GetPulled(LONGLONG* first, BYTE* buffer, LONGLONG capacity, LONGLONG* size) = 0;
  // Pieces handed over, and those that did not follow the one before.
  virtual HRESULT GetPieces(LONG* pieces, LONG* outOfOrder) = 0;
};
inline constexpr IID IID_ILxTestPullSink = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2B04}");

// A splitter-like source: one reading thread feeds two streams, "Video" and "Audio", through the
// output queues of the splitter pins, in bursts of a seeded random length (1 to 24 packets of one
// stream, then of the other). Packet n of each stream holds n in its first four bytes and lasts
// from n * frame time (less the segment's start) for one frame time. Both pins seek the filter
// as a whole; a seek while active flushes both streams and restarts them from the new start.
inline constexpr CLSID CLSID_LxTestTwoStreamSplitter = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2A08}");
// Two inputs, one output: the k-th sample of one input passes only once the other has passed
// k - 1 (or ended), as a fully interleaving multiplexer writes; everything goes out of "Out". It
// counts the samples of an input whose number does not follow the one before in its segment.
inline constexpr CLSID CLSID_LxTestInterleavingMux = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2A09}");

struct ILxTestInterleavingMux : IUnknown {
  // Samples out of order since the mux was made.
  virtual HRESULT GetOutOfOrder(LONG* samples) = 0;
};
inline constexpr IID IID_ILxTestInterleavingMux = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2B06}");

struct ILxTestTwoStreamSplitter : IUnknown {
  // Packets per stream, their length, and the seed of the bursts; before the first pause.
  virtual HRESULT SetStreams(LONG packets, REFERENCE_TIME frameTime, DWORD seed) = 0;
};
inline constexpr IID IID_ILxTestTwoStreamSplitter = MakeGuid("{6E2F0A51-3C7B-4D18-A5E9-1B8C4F7D2B05}");
