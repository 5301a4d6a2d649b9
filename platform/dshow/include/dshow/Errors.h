#pragma once
// DirectShow result codes (facility 4): what graphs, filters, pins, allocators, samples and
// enumerators answer besides the general COM codes.
#include "com/HResult.h"

namespace lx::dshow_detail {
constexpr HRESULT Failure(unsigned code) { return static_cast<HRESULT>(0x80040000u | code); }
constexpr HRESULT Success(unsigned code) { return static_cast<HRESULT>(0x00040000u | code); }
}  // namespace lx::dshow_detail

// Enumerators: no item at the position asked for; the enumerated set changed since the start.
constexpr HRESULT VFW_S_NO_MORE_ITEMS = lx::dshow_detail::Success(0x103);
constexpr HRESULT VFW_E_ENUM_OUT_OF_SYNC = lx::dshow_detail::Failure(0x203);

// Connections and media types.
constexpr HRESULT VFW_E_ALREADY_CONNECTED = lx::dshow_detail::Failure(0x204);
constexpr HRESULT VFW_E_NO_ACCEPTABLE_TYPES = lx::dshow_detail::Failure(0x207);
constexpr HRESULT VFW_E_INVALID_DIRECTION = lx::dshow_detail::Failure(0x208);
constexpr HRESULT VFW_E_NOT_CONNECTED = lx::dshow_detail::Failure(0x209);
constexpr HRESULT VFW_E_NOT_FOUND = lx::dshow_detail::Failure(0x216);
constexpr HRESULT VFW_E_TYPE_NOT_ACCEPTED = lx::dshow_detail::Failure(0x22A);
constexpr HRESULT VFW_E_CANNOT_CONNECT = lx::dshow_detail::Failure(0x217);
constexpr HRESULT VFW_E_NOT_IN_GRAPH = lx::dshow_detail::Failure(0x25F);

// No source filter could be made for the file.
constexpr HRESULT VFW_E_CANNOT_LOAD_SOURCE_FILTER = lx::dshow_detail::Failure(0x241);
// The file is not of a kind the filter reads.
constexpr HRESULT VFW_E_UNSUPPORTED_STREAM = lx::dshow_detail::Failure(0x265);
// The file is of the filter's kind, but its data is broken.
constexpr HRESULT VFW_E_INVALID_FILE_FORMAT = lx::dshow_detail::Failure(0x22F);

// Allocators and samples.
constexpr HRESULT VFW_E_NO_ALLOCATOR = lx::dshow_detail::Failure(0x20A);
constexpr HRESULT VFW_E_BUFFER_OVERFLOW = lx::dshow_detail::Failure(0x20D);
constexpr HRESULT VFW_E_BADALIGN = lx::dshow_detail::Failure(0x20E);
constexpr HRESULT VFW_E_ALREADY_COMMITTED = lx::dshow_detail::Failure(0x20F);
constexpr HRESULT VFW_E_BUFFERS_OUTSTANDING = lx::dshow_detail::Failure(0x210);
constexpr HRESULT VFW_E_NOT_COMMITTED = lx::dshow_detail::Failure(0x211);
constexpr HRESULT VFW_E_SIZENOTSET = lx::dshow_detail::Failure(0x212);
constexpr HRESULT VFW_E_SAMPLE_TIME_NOT_SET = lx::dshow_detail::Failure(0x249);
constexpr HRESULT VFW_E_MEDIA_TIME_NOT_SET = lx::dshow_detail::Failure(0x251);

// States, clocks and streaming.
constexpr HRESULT VFW_E_NO_CLOCK = lx::dshow_detail::Failure(0x213);
constexpr HRESULT VFW_E_NOT_STOPPED = lx::dshow_detail::Failure(0x224);
constexpr HRESULT VFW_E_WRONG_STATE = lx::dshow_detail::Failure(0x227);
constexpr HRESULT VFW_E_START_TIME_AFTER_END = lx::dshow_detail::Failure(0x228);
constexpr HRESULT VFW_E_SAMPLE_REJECTED_EOS = lx::dshow_detail::Failure(0x22C);
constexpr HRESULT VFW_E_TIMEOUT = lx::dshow_detail::Failure(0x22E);
constexpr HRESULT VFW_S_STATE_INTERMEDIATE = lx::dshow_detail::Success(0x237);
constexpr HRESULT VFW_S_CANT_CUE = lx::dshow_detail::Success(0x268);

// A filter joined the graph under a name made unique.
constexpr HRESULT VFW_S_DUPLICATE_NAME = lx::dshow_detail::Success(0x22D);
