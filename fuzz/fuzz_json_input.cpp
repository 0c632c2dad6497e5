// Reads arbitrary text as the JSON form of a return (what `kvor load` takes): any input must end
// in a return or in a message naming what is wrong, never in a crash. A return the text gives is
// one a file can hold: it saves, loads back to the same bytes, and its own JSON reads again to
// the same return.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/common/json_fields.h"
#include "core/model/declaration.h"
#include "core/model/json_io.h"
#include "core/storage/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvor::mTDeclaration declaration;
  try {
    declaration =
        kvor::DeclarationFromJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const kvor::JsonFieldError&) {
    return 0;
  }
  std::string saved;
  try {
    saved = declaration.SaveToBytes();
  } catch (const kvor::mEWriteStorage&) {
    return 0;  // text the file's code page cannot hold, refused with its message
  }
  kvor::mTDeclaration loaded;
  try {
    loaded.LoadFromBytes(saved);
  } catch (const std::exception&) {
    std::abort();  // a return taken from the text that cannot be opened again
  }
  if (loaded.SaveToBytes() != saved) std::abort();
  try {
    if (kvor::DeclarationFromJsonText(kvor::DeclarationToJsonText(loaded)).SaveToBytes() != saved)
      std::abort();
  } catch (const kvor::JsonFieldError&) {
    std::abort();  // the JSON of a return read from JSON is refused
  }
  return 0;
}
