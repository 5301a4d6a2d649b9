#pragma once
// Interfaces of multiplexers and file writers: interleaving, stream start and stop, and the
// Windows Media writer's profile.
#include "dshow/Types.h"

enum InterleavingMode {
  INTERLEAVE_CAPTURE = 1,  // interleave as the data comes, for live capture
  INTERLEAVE_FULL = 2,     // full interleaving, for files
};

struct IConfigInterleaving : IUnknown {
  virtual HRESULT put_Mode(InterleavingMode mode) = 0;
};
inline constexpr IID IID_IConfigInterleaving = MakeGuid("{BEE3D220-157B-11D0-BD23-00A0C911CE86}");

// Starts and stops a pin's stream at given stream times; the cookie is reported with the
// start and stop events. A null time means at once; MAXLONGLONG means never.
struct IAMStreamControl : IUnknown {
  virtual HRESULT StartAt(const REFERENCE_TIME* start, DWORD cookie) = 0;
  virtual HRESULT StopAt(const REFERENCE_TIME* stop, BOOL sendExtra, DWORD cookie) = 0;
};
inline constexpr IID IID_IAMStreamControl = MakeGuid("{36B73881-C2C8-11CF-8B46-00805F6CEF60}");

// How much media a writer has passed on so far, which some writers answer.
struct IPassTime : IUnknown {
  virtual HRESULT GetPassTime(double* seconds) = 0;
};
inline constexpr IID IID_IPassTime = MakeGuid("{5C814437-90B8-4B9F-BBD1-FAB2BAD11C38}");

// A Windows Media profile of the Windows Media runtime (platform/wmformat).
struct IWMProfile;

struct IConfigAsfWriter : IUnknown {
  // The writer's pins and encoding follow the profile's streams.
  virtual HRESULT ConfigureFilterUsingProfile(IWMProfile* profile) = 0;
  // Whether the written file gets an index.
  virtual HRESULT SetIndexMode(BOOL index) = 0;
};
inline constexpr IID IID_IConfigAsfWriter = MakeGuid("{45086030-F7E4-486A-B504-826BB5792A3B}");
