#ifdef KVOR_WITH_PRINT
#include "support/printed_pages.h"

#define ZX_USE_UTF8
#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/common/codec.h"
#include "core/export/export_support.h"
#include "support/test_support.h"

namespace kvor::test {

namespace {

// The free-text attributes of the exchange files and the most characters each may hold.
struct LongField {
  const char* Attribute;
  size_t Length;
};
constexpr LongField kLongFields[] = {
    {"Фамилия", 60},    {"Имя", 60},     {"Отчество", 60},     {"ВыдДок", 255},
    {"МестоРожд", 128}, {"АдрИно", 255}, {"Район", 50},        {"Город", 50},
    {"НаселПункт", 50}, {"Улица", 50},   {"НаимДок", 120},     {"НаимОрг", 1000},
    {"Наим", 1000},     {"ФИОИн", 255},  {"НаимИстДох", 1000}, {"НомДогНПО", 40},
};

// Words of the texts people write into such fields, upper case as the file holds them.
constexpr const char* kWords[] = {
    "ОТДЕЛЕНИЕМ",
    "УФМС",
    "РОССИИ",
    "ПО",
    "Г.",
    "МОСКВЕ",
    "В",
    "РАЙОНЕ",
    "ХАМОВНИКИ",
    "ОБЩЕСТВО",
    "С",
    "ОГРАНИЧЕННОЙ",
    "ОТВЕТСТВЕННОСТЬЮ",
    "«СЕВЕРО-ЗАПАДНАЯ",
    "ТОРГОВАЯ",
    "КОМПАНИЯ»",
    "№",
    "17",
    "ДОВЕРЕННОСТЬ",
    "77АБ",
    "1234567",
    "ОТ",
    "01.02.2015",
    "ЁЛКИНО",
    "ДОМ",
    "КОРП.",
    "ЩЕРБАКОВСКАЯ",
    "УЛ.",
    "НАБЕРЕЖНАЯ",
    "ИМ.",
    "ТАРАСА",
    "ШЕВЧЕНКО",
};

// A text of exactly `length` characters made of those words, different for each `seed`.
std::string LongText(size_t length, size_t seed) {
  std::string text;
  size_t characters = 0;
  for (size_t i = seed; characters < length; ++i) {
    std::string word = kWords[(i * 7 + seed) % std::size(kWords)];
    if (characters) word = " " + word;
    for (size_t at = 0; at < word.size() && characters < length;) {
      size_t size = (static_cast<unsigned char>(word[at]) & 0x80) ? 2 : 1;
      text += word.substr(at, size);
      at += size;
      ++characters;
    }
  }
  return text;
}

PageImage ReadPgm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  PageImage image;
  in >> magic >> image.Width >> image.Height >> maximum;
  in.get();
  image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height);
  in.read(reinterpret_cast<char*>(image.Pixels.data()),
          static_cast<std::streamsize>(image.Pixels.size()));
  EXPECT_EQ(magic, "P5") << path;
  EXPECT_TRUE(in) << path;
  return image;
}

}  // namespace

std::vector<PageImage> DrawPdfPages(const std::string& pdf, int dpi, double headMm) {
  TempDir dir;
  std::string command = "pdftoppm -r " + std::to_string(dpi) + " -gray ";
  if (headMm > 0) {
    // The sheet is 210 mm wide.
    auto pixels = [&](double mm) { return std::to_string(std::lround(mm / 25.4 * dpi)); };
    command += "-x 0 -y 0 -W " + pixels(210) + " -H " + pixels(headMm) + " ";
  }
  command += exporttest::ShellQuoted(pdf) + " " + exporttest::ShellQuoted(dir.File("page"));
  exporttest::CommandOutput drawn = exporttest::RunCommand(command);
  EXPECT_EQ(drawn.Status, 0) << drawn.Err;
  std::vector<std::string> files;
  std::string listing = ListFolder(dir.Path());
  for (size_t start = 0; start < listing.size();) {
    size_t end = listing.find('\n', start);
    std::string name = listing.substr(start, end - start);
    if (name.rfind("page-", 0) == 0) files.push_back(name);
    start = end == std::string::npos ? listing.size() : end + 1;
  }
  // pdftoppm pads the page numbers to the same width, so the names sort in page order.
  std::sort(files.begin(), files.end());
  std::vector<PageImage> images;
  for (const std::string& name : files) images.push_back(ReadPgm(dir.File(name)));
  return images;
}

PageImage BlackAndWhite(PageImage image) {
  for (uint8_t& pixel : image.Pixels) pixel = pixel < 128 ? 0 : 255;
  return image;
}

std::string DecodeBarcodes(const PageImage& image) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::PDF417);
  hints.setTryHarder(true);
  ZXing::Results results = ZXing::ReadBarcodes(
      ZXing::ImageView(image.Pixels.data(), image.Width, image.Height, ZXing::ImageFormat::Lum),
      hints);
  std::sort(results.begin(), results.end(), [](const ZXing::Result& a, const ZXing::Result& b) {
    return a.sequenceIndex() < b.sequenceIndex();
  });
  std::string text;
  for (const ZXing::Result& result : results) text += result.text();
  return text;
}

BarcodeData ParseBarcode(const std::string& text) {
  BarcodeData data;
  std::string path;
  size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    start = end == std::string::npos ? text.size() : end + 1;
    if (first) {
      data.Header = line;
      first = false;
    } else if (!line.empty() && line[0] == '@') {
      path = line.substr(1);
    } else {
      size_t equals = line.find('=');
      std::string key = path + "@" + line.substr(0, equals);
      std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
      data.Values[key] = value;
      data.Ordered.emplace_back(key, value);
    }
  }
  return data;
}

std::map<std::string, std::string> DocumentValues(const pugi::xml_document& xml) {
  std::map<std::string, std::string> values;
  std::function<void(pugi::xml_node, const std::string&)> walk = [&](pugi::xml_node node,
                                                                     const std::string& path) {
    for (pugi::xml_attribute attribute : node.attributes())
      if (path != "Документ" || std::string(attribute.name()) != "КНД")
        values[path + "@" + attribute.name()] = attribute.value();
    std::map<std::string, int> seen, counts;
    for (pugi::xml_node child : node.children()) ++counts[child.name()];
    for (pugi::xml_node child : node.children()) {
      std::string step = child.name();
      int position = ++seen[step];
      if (counts[step] > 1) step += "[" + std::to_string(position) + "]";
      walk(child, path + "/" + step);
    }
  };
  walk(xml.child("Файл").child("Документ"), "Документ");
  return values;
}

std::string LongTextDocument(const std::string& name) {
  std::string text = Cp1251ToUtf8(test::ReadFile(test::FixturePath("export/" + name)));
  pugi::xml_document xml;
  EXPECT_TRUE(xml.load_string(text.c_str()));
  size_t seed = 0;
  std::function<void(pugi::xml_node)> lengthen = [&](pugi::xml_node node) {
    for (pugi::xml_attribute attribute : node.attributes())
      for (const LongField& field : kLongFields)
        if (std::string(attribute.name()) == field.Attribute)
          attribute.set_value(LongText(field.Length, ++seed).c_str());
    for (pugi::xml_node child : node.children()) lengthen(child);
  };
  lengthen(xml.child("Файл"));
  std::ostringstream out;
  xml.save(out, "", pugi::format_raw);
  return out.str();
}

}  // namespace kvor::test
#endif
