#include "engine/nav/nav_cache.h"

#ifdef __EMSCRIPTEN__
#include "keyhouse_build_id.h"
#else
#include <elf.h>
#include <link.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "engine/nav/nav_world.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Opens the file; eight characters with no terminating zero, so it is compared with memcmp, not as
// a string.
constexpr char kMagic[8] = {'K', 'H', 'N', 'A', 'V', 'M', 'S', '1'};

// Running hash: successive Add calls give the same result as one call over the joined bytes, so
// field boundaries leave no trace in it.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  void Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
};

// The GNU build id of the main program, as hex; empty when it has none. A
// WebAssembly module has no ELF notes: the web build stamps a hash of its
// sources instead (engine/nav/CMakeLists.txt).
std::string BuildId() {
#ifdef __EMSCRIPTEN__
  return KEYHOUSE_BUILD_ID;
#else
  static const std::string id = [] {
    std::string out;
    // The callback must convert to a plain function pointer, so it captures nothing and reaches
    // the string through the void pointer.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* result) -> int {
          auto& hex = *static_cast<std::string*>(result);
          for (int i = 0; i < info->dlpi_phnum; ++i) {
            const auto& ph = info->dlpi_phdr[i];
            if (ph.p_type != PT_NOTE) continue;
            const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
            const char* end = p + ph.p_memsz;
            while (p + sizeof(ElfW(Nhdr)) <= end) {
              ElfW(Nhdr) note;
              std::memcpy(&note, p, sizeof note);
              const char* name = p + sizeof note;
              // Name and descriptor are each padded to four bytes: a length of 5 takes up 8, a
              // length of 4 stays 4.
              const char* desc = name + ((note.n_namesz + 3) & ~3u);
              if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                static const char* digits = "0123456789abcdef";
                for (unsigned k = 0; k < note.n_descsz; ++k) {
                  const auto b = static_cast<unsigned char>(desc[k]);
                  hex += digits[b >> 4];
                  hex += digits[b & 15];
                }
                return 1;
              }
              p = desc + ((note.n_descsz + 3) & ~3u);
            }
          }
          return 1;  // the first object is the main program: stop either way
        },
        &out);
    return out;
  }();
  return id;
#endif
}

// Sixteen digits plus the terminator fill the buffer; zero padding keeps names equally long, 255
// giving 00000000000000ff.
std::string Hex(std::uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

std::optional<std::string> NavCacheName(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
  const std::string id = BuildId();
  if (id.empty()) return std::nullopt;
  Fnv f;
  f.Add(id.data(), id.size());
  const float settings[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentMaxSlope, s.cellSize, s.cellHeight};
  f.Add(settings, sizeof settings);
  // The counts mark where vertices end and triangles begin, which the joined bytes alone would not
  // show.
  const std::uint64_t counts[] = {geometry.verts.size(), geometry.tris.size()};
  f.Add(counts, sizeof counts);
  f.Add(geometry.verts.data(), geometry.verts.size() * sizeof(float));
  f.Add(geometry.tris.data(), geometry.tris.size() * sizeof(int));
  // Obstacles cut the mesh; a house without any hashes as before.
  for (const NavCutBox& cut : geometry.cuts) {
    f.Add(cut.corners, sizeof cut.corners);
    f.Add(&cut.ymin, sizeof cut.ymin);
    f.Add(&cut.ymax, sizeof cut.ymax);
  }
  return "navmesh-" + Hex(f.h) + ".bin";
}

std::optional<std::vector<unsigned char>> ReadNavCache(const std::string& folder, const std::string& name) {
  // Only a file: a FIFO or a device left under the name would block the load or never end.
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(folder) / name, ec)) return std::nullopt;
  std::ifstream in(fs::path(folder) / name, std::ios::binary);
  if (!in) return std::nullopt;
  char magic[8];
  std::uint64_t size = 0, hash = 0;
  if (!in.read(magic, 8) || std::memcmp(magic, kMagic, 8) != 0) return std::nullopt;
  if (!in.read(reinterpret_cast<char*>(&size), 8) || !in.read(reinterpret_cast<char*>(&hash), 8)) return std::nullopt;
  if (size == 0 || size > (64u << 20)) return std::nullopt;
  std::vector<unsigned char> data(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size))) return std::nullopt;
  // Detour trusts the counts inside the data: only a blob exactly as written goes to it.
  Fnv f;
  f.Add(data.data(), data.size());
  if (f.h != hash || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  return data;
}

void WriteNavCache(const std::string& folder, const std::string& name, const std::vector<unsigned char>& data) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return;
  // Written aside and renamed, so a game started beside this one never reads half a file.
  const fs::path final = fs::path(folder) / name;
  // The process id keeps two games storing the same mesh from writing into one partial file.
  const fs::path part = fs::path(folder) / (name + "." + std::to_string(::getpid()) + ".part");
  {
    // The end of this block closes the stream, which has to happen before the rename.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return;
    Fnv f;
    f.Add(data.data(), data.size());
    const std::uint64_t size = data.size(), hash = f.h;
    out.write(kMagic, 8);
    out.write(reinterpret_cast<const char*>(&size), 8);
    out.write(reinterpret_cast<const char*>(&hash), 8);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) {
      out.close();
      fs::remove(part, ec);
      return;
    }
  }
  fs::rename(part, final, ec);
  if (ec) fs::remove(part, ec);
}

std::string DefaultNavCacheFolder() {
  // A relative or empty value counts as unset and the next choice is tried.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return (fs::path(xdg) / "keyhouse").string();
  if (const char* home = std::getenv("HOME"); home && *home == '/') return (fs::path(home) / ".cache" / "keyhouse").string();
  return {};
}

}  // namespace engine
