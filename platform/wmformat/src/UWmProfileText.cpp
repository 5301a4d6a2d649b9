/*
 * Turns a profile into XML text and back. Writing walks the profile and its streams and appends to
 * one string. Reading parses the text with libxml2, then fills the values from the element tree
 * downwards; a failure at any level returns nothing, so no half-read profile gets out. The element
 * and attribute names in the Write and Read functions must be kept in step. Text is UTF-8 inside
 * and 16-bit at the two public calls.
 */
#include "UWmProfileText.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <set>

#include "win32/CodePage.h"

namespace {

// Profile texts are small; anything far larger is not one.
constexpr std::size_t kLongestText = 1 << 20;

// ---- writing ----

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // An XML parser turns a literal tab or line break in an attribute into a space; written as
      // character references, they survive the round trip.
      case '\t': out += "&#9;"; break;
      case '\n': out += "&#10;"; break;
      case '\r': out += "&#13;"; break;
      default: out += c;
    }
  }
  return out;
}

// Takes the lowest byte first: 0x32564D57 gives 57, 4D, 56, 32, which is "WMV2". ReadFourCC is the
// inverse.
std::string FourCCText(DWORD code) {
  std::string text(4, ' ');
  for (int i = 0; i < 4; ++i) text[i] = static_cast<char>((code >> (8 * i)) & 0xFF);
  return text;
}

// Two digits per byte, high half first: the bytes 0F and A0 give "0FA0". No bytes give an empty
// text, which ReadHex accepts.
std::string HexText(const std::vector<BYTE>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const BYTE b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
  }
  return text;
}

// Appends pieces without checking their order. After Open come the attributes, then either
// CloseEmpty, or EndAttributes, the children and a Close with the same name.
class CXmlWriter {
 public:
  void Open(const char* element) { mText += "<" + std::string(element); }
  // Only the value is escaped; the name goes in as given and must already be valid XML.
  void Attribute(const char* name, const std::string& value) {
    mText += " " + std::string(name) + "=\"" + Escaped(value) + "\"";
  }
  void Attribute(const char* name, long long value) { Attribute(name, std::to_string(value)); }
  void EndAttributes() { mText += ">"; }
  void CloseEmpty() { mText += "/>"; }
  void Close(const char* element) { mText += "</" + std::string(element) + ">"; }
  const std::string& Text() const { return mText; }

 private:
  std::string mText;
};

void WriteVideo(CXmlWriter& xml, const SWmStream& stream) {
  const SWmVideoFormat& video = stream.video;
  // Written beside wmmediatype, not inside it, because ReadVideo looks for it under the stream
  // element.
  xml.Open("videomediaprops");
  xml.Attribute("maxkeyframespacing", video.maxKeyFrameSpacing);
  xml.Attribute("quality", video.quality);
  xml.CloseEmpty();
  xml.Open("wmmediatype");
  xml.Attribute("subtype", GuidToString(FourCCGuid(video.fourCC)));
  xml.EndAttributes();
  xml.Open("videoinfoheader");
  xml.Attribute("avgtimeperframe", video.timePerFrame);
  xml.EndAttributes();
  xml.Open("bitmapinfoheader");
  xml.Attribute("biwidth", video.width);
  xml.Attribute("biheight", video.height);
  xml.Attribute("bibitcount", video.bitCount);
  xml.Attribute("bicompression", FourCCText(video.fourCC));
  xml.CloseEmpty();
  xml.Close("videoinfoheader");
  xml.Close("wmmediatype");
}

void WriteAudio(CXmlWriter& xml, const SWmStream& stream) {
  const SWmAudioFormat& audio = stream.audio;
  xml.Open("wmmediatype");
  // The format tag takes the place of a four-character code, so audio subtypes are made by the
  // same function as video ones.
  xml.Attribute("subtype", GuidToString(FourCCGuid(audio.formatTag)));
  xml.EndAttributes();
  xml.Open("waveformatex");
  xml.Attribute("wformattag", audio.formatTag);
  xml.Attribute("nchannels", audio.channels);
  xml.Attribute("nsamplespersec", audio.samplesPerSec);
  xml.Attribute("navgbytespersec", audio.avgBytesPerSec);
  xml.Attribute("nblockalign", audio.blockAlign);
  xml.Attribute("wbitspersample", audio.bitsPerSample);
  xml.Attribute("codecdata", HexText(audio.codecData));
  xml.CloseEmpty();
  xml.Close("wmmediatype");
}

void WriteStream(CXmlWriter& xml, const SWmStream& stream) {
  xml.Open("streamconfig");
  xml.Attribute("majortype", GuidToString(stream.majorType));
  xml.Attribute("streamnumber", stream.number);
  xml.Attribute("streamname", stream.name);
  xml.Attribute("inputname", stream.connection);
  xml.Attribute("bitrate", stream.bitrate);
  xml.Attribute("bufferwindow", stream.bufferWindow);
  xml.EndAttributes();
  if (stream.IsVideo())
    WriteVideo(xml, stream);
  else
    WriteAudio(xml, stream);
  xml.Close("streamconfig");
}

// ---- reading ----

struct XmlDocFree {
  // Frees the whole tree, so node pointers held by readers are good only while the document in
  // Read lives.
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// One element's attributes and children, read strictly: a missing or malformed value fails the
// element and, through it, the whole text.
class CElementReader {
 public:
  // Borrows the node and never frees it.
  explicit CElementReader(const xmlNode* node) : mNode(node) {}

  bool Is(const char* name) const { return std::strcmp(reinterpret_cast<const char*>(mNode->name), name) == 0; }

  // A missing optional attribute reads as an empty text, a missing required one as no value. An
  // attribute that is present but empty is accepted either way.
  std::optional<std::string> Text(const char* name, bool required = true) const {
    xmlChar* value = xmlGetProp(mNode, reinterpret_cast<const xmlChar*>(name));
    if (!value) return required ? std::nullopt : std::optional<std::string>("");
    // libxml2 returns an allocated string, so it is copied and then released with xmlFree.
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
  }

  template <typename T>
  bool Number(const char* name, T& out) const {
    const std::optional<std::string> text = Text(name);
    if (!text || text->empty()) return false;
    long long value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // The whole text must be a number: "12x" stops at the x and is refused, as is a leading space
    // or plus sign.
    if (error != std::errc() || stop != end) return false;
    // Checked in long long before narrowing, so 70000 for a WORD or -1 for a DWORD is refused
    // instead of wrapping. On failure, out keeps its old value.
    if (value < static_cast<long long>(std::numeric_limits<T>::min()) ||
        value > static_cast<long long>(std::numeric_limits<T>::max()))
      return false;
    out = static_cast<T>(value);
    return true;
  }

  bool Guid(const char* name, GUID& out) const {
    const std::optional<std::string> text = Text(name);
    const std::optional<GUID> guid = text ? GuidFromString(*text) : std::nullopt;
    if (!guid) return false;
    out = *guid;
    return true;
  }

  // The first child element of that name, or null.
  const xmlNode* Child(const char* name) const {
    // Looks at direct children only and skips the text and comment nodes between them.
    for (const xmlNode* child = mNode->children; child; child = child->next)
      if (child->type == XML_ELEMENT_NODE && CElementReader(child).Is(name)) return child;
    return nullptr;
  }

 private:
  const xmlNode* mNode;
};

bool ReadFourCC(const std::string& text, DWORD& code) {
  if (text.size() != 4) return false;
  code = 0;
  // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended over the
  // higher bytes.
  for (int i = 0; i < 4; ++i) code |= static_cast<DWORD>(static_cast<unsigned char>(text[i])) << (8 * i);
  return true;
}

bool ReadHex(const std::string& text, std::vector<BYTE>& bytes) {
  if (text.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    const auto [stop, error] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    // Each pair must be used up entirely: in "1G" the parse succeeds after the 1, and only the
    // stop position shows the bad digit.
    if (error != std::errc() || stop != text.data() + i + 2) return false;
    bytes.push_back(static_cast<BYTE>(value));
  }
  return true;
}

bool ReadVideo(const CElementReader& config, const CElementReader& mediaType, SWmVideoFormat& video) {
  // The element may be absent, which leaves the default quality of 75 and the default key frame
  // spacing. If it is there, both attributes are required.
  if (const xmlNode* props = config.Child("videomediaprops")) {
    const CElementReader reader(props);
    if (!reader.Number("maxkeyframespacing", video.maxKeyFrameSpacing) || !reader.Number("quality", video.quality))
      return false;
  }
  const xmlNode* header = mediaType.Child("videoinfoheader");
  if (!header) return false;
  const CElementReader info(header);
  const xmlNode* bitmap = info.Child("bitmapinfoheader");
  if (!bitmap || !info.Number("avgtimeperframe", video.timePerFrame)) return false;
  const CElementReader bits(bitmap);
  const std::optional<std::string> compression = bits.Text("bicompression");
  return bits.Number("biwidth", video.width) && bits.Number("biheight", video.height) &&
         bits.Number("bibitcount", video.bitCount) && compression && ReadFourCC(*compression, video.fourCC);
}

bool ReadAudio(const CElementReader& mediaType, SWmAudioFormat& audio) {
  const xmlNode* wave = mediaType.Child("waveformatex");
  if (!wave) return false;
  const CElementReader format(wave);
  // Missing codec data counts as none, while an odd length or a bad digit fails in ReadHex.
  const std::optional<std::string> codecData = format.Text("codecdata", false);
  return format.Number("wformattag", audio.formatTag) && format.Number("nchannels", audio.channels) &&
         format.Number("nsamplespersec", audio.samplesPerSec) &&
         format.Number("navgbytespersec", audio.avgBytesPerSec) && format.Number("nblockalign", audio.blockAlign) &&
         format.Number("wbitspersample", audio.bitsPerSample) && codecData && ReadHex(*codecData, audio.codecData);
}

std::optional<SWmStream> ReadStream(const xmlNode* node) {
  const CElementReader config(node);
  SWmStream stream;
  const std::optional<std::string> name = config.Text("streamname", false);
  const std::optional<std::string> connection = config.Text("inputname", false);
  if (!config.Guid("majortype", stream.majorType) || !config.Number("streamnumber", stream.number) ||
      !config.Number("bitrate", stream.bitrate) || !config.Number("bufferwindow", stream.bufferWindow) || !name ||
      !connection)
    return std::nullopt;
  stream.name = *name;
  stream.connection = *connection;
  const xmlNode* mediaTypeNode = config.Child("wmmediatype");
  if (!mediaTypeNode) return std::nullopt;
  const CElementReader mediaType(mediaTypeNode);
  GUID subtype{};
  if (!mediaType.Guid("subtype", subtype)) return std::nullopt;
  // The order matters: the format is read first, since the subtype is compared with a GUID made
  // from the code just read.
  const bool read = stream.IsVideo() ? ReadVideo(config, mediaType, stream.video) && subtype == FourCCGuid(stream.video.fourCC)
                                     : ReadAudio(mediaType, stream.audio) && subtype == FourCCGuid(stream.audio.formatTag);
  // A major type that is neither video nor audio was read as audio above and is turned away here
  // by IsUsableStream.
  if (!read || !IsUsableStream(stream)) return std::nullopt;
  return stream;
}

std::optional<SWmProfileData> ReadProfile(const xmlNode* root) {
  const CElementReader reader(root);
  SWmProfileData profile;
  DWORD version = 0;
  const std::optional<std::string> name = reader.Text("name");
  const std::optional<std::string> description = reader.Text("description", false);
  // The name must be present but may be empty; the description may be left out.
  if (!reader.Is("profile") || !reader.Number("version", version) || !name || !description) return std::nullopt;
  profile.version = static_cast<WMT_VERSION>(version);
  profile.name = *name;
  profile.description = *description;
  std::set<WORD> numbers;
  for (const xmlNode* child = root->children; child; child = child->next) {
    // Other elements and the white space between them are passed over. A profile without streams
    // is accepted.
    if (child->type != XML_ELEMENT_NODE || !CElementReader(child).Is("streamconfig")) continue;
    std::optional<SWmStream> stream = ReadStream(child);
    // insert reports false for a number seen before, so two streams numbered 1 fail the whole
    // text. This is the same uniqueness AddStream keeps.
    if (!stream || !numbers.insert(stream->number).second) return std::nullopt;
    profile.streams.push_back(std::move(*stream));
  }
  return profile;
}

}  // namespace

// Streams are written in stored order, so a profile read back has the same indexes.
std::u16string UWmProfileText::Write(const SWmProfileData& profile) {
  CXmlWriter xml;
  xml.Open("profile");
  xml.Attribute("version", profile.version);
  xml.Attribute("storageformat", 1);
  xml.Attribute("name", profile.name);
  xml.Attribute("description", profile.description);
  xml.EndAttributes();
  for (const SWmStream& stream : profile.streams) WriteStream(xml, stream);
  xml.Close("profile");
  return Utf8ToWide(xml.Text().c_str());
}

std::optional<SWmProfileData> UWmProfileText::Read(const char16_t* text) {
  if (!text) return std::nullopt;
  std::size_t length = 0;
  while (text[length] && length <= kLongestText) ++length;
  // The count stops one past the limit, so overlong text is refused without being scanned to its
  // end. Exactly 1,048,576 units still pass.
  if (length == 0 || length > kLongestText) return std::nullopt;
  // Each 16-bit unit becomes at most three bytes, so the size stays near 3 MB at most and fits the
  // int passed below.
  const std::string utf8 = WideToUtf8(text);
  // The text is decoded already: the declared encoding is ignored, and nothing is fetched.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  std::unique_ptr<xmlDoc, XmlDocFree> doc(
      xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), "profile.prx", "UTF-8", options));
  if (!doc) return std::nullopt;
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  // ReadProfile copies all it needs into strings and numbers, so the result outlives the document
  // freed on return.
  return root ? ReadProfile(root) : std::nullopt;
}
