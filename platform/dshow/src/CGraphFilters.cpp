/*
 * Keeps a graph's filters in a list and derives orders from their pin connections. UniqueName
 * picks a free name, and Add stores whatever name it is given without checking it, so the two
 * calls belong under one lock. DownstreamFirst walks the connections afresh on each call, and
 * Renderers filters its result, so both reflect the connections at that moment.
 */
#include "CGraphFilters.h"

#include <algorithm>
#include <set>

#include "UPins.h"

namespace {

// FILTER_INFO's name array has MAX_FILTER_NAME characters, one of them for the terminating NUL.
constexpr std::size_t kLongestName = MAX_FILTER_NAME - 1;

// Cut at a code-unit boundary that does not split a surrogate pair.
std::u16string Cut(std::u16string name, std::size_t length) {
  if (name.size() <= length) return name;
  name.resize(length);
  // A high surrogate left at the end has lost its other half, so it is dropped and the result is
  // one unit shorter than asked.
  if (!name.empty() && name.back() >= 0xD800 && name.back() <= 0xDBFF) name.pop_back();
  return name;
}

// "<name> 0001" and so on, cut so that the whole fits.
std::u16string Numbered(const std::u16string& name, unsigned number) {
  std::u16string digits;
  // Digits are put in front, lowest first, and padded to four: 7 gives "0007", while 12345 keeps
  // all five.
  for (; number > 0 || digits.size() < 4; number /= 10) digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
  // The name gives way to the suffix: with a limit of 127 and four digits it is cut to 122, and
  // the space and digits bring it back to 127.
  return Cut(name, kLongestName - 1 - digits.size()) + u' ' + digits;
}

bool SaysItRenders(IBaseFilter* filter) {
  const TComPtr<IAMFilterMiscFlags> flags = QueryAs<IAMFilterMiscFlags>(filter, IID_IAMFilterMiscFlags);
  return flags && (flags->GetMiscFlags() & AM_FILTER_MISC_FLAGS_IS_RENDERER);
}

bool IsRenderer(IBaseFilter* filter) {
  const std::vector<TComPtr<IPin>> inputs = UPins::List(filter, PINDIR_INPUT);
  const bool fed = std::any_of(inputs.begin(), inputs.end(), [](const TComPtr<IPin>& pin) {
    return static_cast<bool>(UPins::Peer(pin.Get()));
  });
  // An unconnected renderer receives no stream and would never report its end, so counting it
  // would keep a run from completing. The flag admits renderers that also have output pins.
  return fed && (UPins::List(filter, PINDIR_OUTPUT).empty() || SaysItRenders(filter));
}

}  // namespace

bool CGraphFilters::Contains(IBaseFilter* filter) const {
  return std::any_of(mFilters.begin(), mFilters.end(), [filter](const SEntry& entry) { return entry.filter.Get() == filter; });
}

IBaseFilter* CGraphFilters::Find(const std::u16string& name) const {
  const auto found = std::find_if(mFilters.begin(), mFilters.end(), [&name](const SEntry& entry) { return entry.name == name; });
  return found == mFilters.end() ? nullptr : found->filter.Get();
}

std::u16string CGraphFilters::UniqueName(LPCWSTR wanted) const {
  const std::u16string name = Cut(wanted && *wanted ? std::u16string(wanted) : u"Filter", kLongestName);
  if (!Find(name)) return name;
  // Each candidate is cut anew, since a longer number leaves less room for the name.
  unsigned number = 1;
  while (Find(Numbered(name, number))) ++number;
  return Numbered(name, number);
}

void CGraphFilters::Add(IBaseFilter* filter, std::u16string name) {
  mFilters.push_back({TComPtr<IBaseFilter>(filter), std::move(name)});
  ++mVersion;
}

void CGraphFilters::Remove(IBaseFilter* filter) {
  std::erase_if(mFilters, [filter](const SEntry& entry) { return entry.filter.Get() == filter; });
  ++mVersion;
}

std::vector<TComPtr<IBaseFilter>> CGraphFilters::InJoinOrder() const {
  std::vector<TComPtr<IBaseFilter>> filters;
  for (const SEntry& entry : mFilters) filters.push_back(entry.filter);
  return filters;
}

std::vector<TComPtr<IBaseFilter>> CGraphFilters::DownstreamFirst() const {
  std::vector<TComPtr<IBaseFilter>> ordered;
  std::set<IBaseFilter*> visited;
  // Depth first along the output connections; a filter is placed once all below it are.
  auto visit = [&](auto& self, const TComPtr<IBaseFilter>& filter) -> void {
    // Marking the filter before going deeper places it once where branches rejoin, and ends the
    // recursion if connections form a loop. Neighbours outside this graph are left out.
    if (!Contains(filter.Get()) || !visited.insert(filter.Get()).second) return;
    for (const TComPtr<IBaseFilter>& downstream : UPins::Neighbours(filter.Get(), PINDIR_OUTPUT)) self(self, downstream);
    ordered.push_back(filter);
  };
  // Starting from every filter also reaches unconnected ones. A source, decoder and renderer
  // joined in that order come out as renderer, decoder, source.
  for (const SEntry& entry : mFilters) visit(visit, entry.filter);
  return ordered;
}

std::vector<TComPtr<IBaseFilter>> CGraphFilters::Renderers() const {
  std::vector<TComPtr<IBaseFilter>> renderers = DownstreamFirst();
  std::erase_if(renderers, [](const TComPtr<IBaseFilter>& filter) { return !IsRenderer(filter.Get()); });
  return renderers;
}
