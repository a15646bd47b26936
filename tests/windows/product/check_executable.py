#!/usr/bin/env python3
"""Reads the Windows executable back with pefile and checks its header fields, its imports, its
resources (the icon group and its images, the version record and the manifest) and its debug
link to the debug information beside it.

usage: check_executable.py EXE NM WINDOW_ICON_PIXELS ICON_IMAGE...
  NM                  the toolchain's nm, to name the entry point and the TLS callbacks
  WINDOW_ICON_PIXELS  the generated list of the context's window-icon bytes
  ICON_IMAGE          the committed PNG images of the icon group, in the group's order
"""
import os
import re
import struct
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

import pefile

EXE = NM = PIXELS = None
ICON_IMAGES = []

US_ENGLISH = 1033
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
GROUP_SIDES = [32, 16, 24, 48, 64, 256]

# What the executable may load: libraries of the operating system only.
SYSTEM_LIBRARIES = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "ole32.dll", "oleaut32.dll", "advapi32.dll",
    "shell32.dll", "shlwapi.dll", "comctl32.dll", "dwmapi.dll", "ntdll.dll",
    "bcryptprimitives.dll", "bcrypt.dll", "dbghelp.dll", "normaliz.dll", "msvcrt.dll",
}
# The TLS callbacks of the C runtime and of its threads library; the program adds none.
RUNTIME_TLS_CALLBACKS = {"__dyn_tls_init", "__dyn_tls_dtor", "__dyn_tls_pthread"}

COMMON_CONTROLS = {
    "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
    "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df", "language": "*",
}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"


def read(path):
    with open(path, "rb") as file:
        return file.read()


def load():
    pe = pefile.PE(EXE)
    symbols = {}
    listing = subprocess.run([NM, EXE], check=True, capture_output=True, text=True).stdout
    for line in listing.splitlines():
        parts = line.split()
        if len(parts) == 3:
            symbols.setdefault(int(parts[0], 16), []).append(parts[2])
    return pe, symbols


PE, SYMBOLS = None, None


def sections():
    """Each section under its full name; a long name stands in the symbols' string table."""
    header = PE.FILE_HEADER
    strings = header.PointerToSymbolTable + header.NumberOfSymbols * 18
    data = PE.__data__
    for section in PE.sections:
        name = section.Name.rstrip(b"\0")
        if name.startswith(b"/"):
            at = strings + int(name[1:])
            name = data[at:data.find(b"\0", at)]
        yield name.decode(), section


def resources():
    """(kind, id, language) -> resource data entry."""
    found = {}
    for kind in PE.DIRECTORY_ENTRY_RESOURCE.entries:
        for ident in kind.directory.entries:
            for language in ident.directory.entries:
                found[(kind.id, ident.id, language.id)] = language.data.struct
    return found


def resource_bytes(entry):
    return PE.get_data(entry.OffsetToData, entry.Size)


def png_chunks(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    chunks, at = [], 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunks.append((kind, data[at + 8:at + 8 + length]))
        at += 12 + length
    return chunks


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def decode_rgba(data):
    """The RGBA bytes of an 8-bit, colour type 6, non-interlaced PNG, rows from the top."""
    chunks = dict(png_chunks(data))
    width, height = struct.unpack(">II", chunks[b"IHDR"][:8])
    raw = zlib.decompress(chunks[b"IDAT"])
    stride, out, previous = width * 4, bytearray(), bytearray(width * 4)
    for row in range(height):
        kind, line = raw[row * (stride + 1)], bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            predictor = [0, left, up, (left + up) // 2, paeth(left, up, corner)][kind]
            line[i] = (line[i] + predictor) & 0xFF
        out += line
        previous = line
    return bytes(out)


class Header(unittest.TestCase):
    def test_format_and_characteristics(self):
        self.assertEqual(PE.OPTIONAL_HEADER.Magic, 0x20B)  # PE32+
        self.assertEqual(PE.FILE_HEADER.Machine, 0x8664)
        flags = PE.FILE_HEADER.Characteristics
        self.assertTrue(flags & 0x0002, "executable image")
        self.assertTrue(flags & 0x0020, "large address aware")
        self.assertFalse(flags & 0x2000, "not a library")
        self.assertFalse(flags & 0x0001, "relocations kept")

    def test_subsystem_and_versions(self):
        header = PE.OPTIONAL_HEADER
        self.assertEqual(header.Subsystem, 2)  # Windows GUI
        versions = (header.MajorSubsystemVersion, header.MinorSubsystemVersion,
                    header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion)
        self.assertEqual(versions, (6, 0, 6, 0))

    def test_loading(self):
        flags = PE.OPTIONAL_HEADER.DllCharacteristics
        wanted = {"dynamic base": 0x0040, "high-entropy VA": 0x0020, "NX compatible": 0x0100,
                  "terminal-server aware": 0x8000}
        for name, bit in wanted.items():
            self.assertTrue(flags & bit, name)
        self.assertFalse(flags & 0x4000, "no control-flow guard")
        self.assertTrue(hasattr(PE, "DIRECTORY_ENTRY_BASERELOC"), "relocatable")

    def test_main_thread_stack(self):
        self.assertEqual(PE.OPTIONAL_HEADER.SizeOfStackReserve, 0x100000)
        self.assertEqual(PE.OPTIONAL_HEADER.SizeOfStackCommit, 0x1000)

    def test_entry_is_the_c_runtime_start_up_for_main(self):
        entry = PE.OPTIONAL_HEADER.ImageBase + PE.OPTIONAL_HEADER.AddressOfEntryPoint
        self.assertIn("mainCRTStartup", SYMBOLS.get(entry, []))

    def test_thread_local_storage_adds_no_callback_of_its_own(self):
        tls = PE.DIRECTORY_ENTRY_TLS.struct
        self.assertGreater(tls.EndAddressOfRawData, tls.StartAddressOfRawData)
        at = tls.AddressOfCallBacks - PE.OPTIONAL_HEADER.ImageBase
        while (callback := PE.get_qword_at_rva(at)) != 0:
            names = set(SYMBOLS.get(callback, []))
            self.assertTrue(names & RUNTIME_TLS_CALLBACKS, f"callback {callback:#x} {names}")
            at += 8

    def test_shipped_stripped_with_a_debug_link_to_the_file_beside_it(self):
        found = dict(sections())
        self.assertEqual([name for name in found if name.startswith(".debug")], [])
        self.assertLess(os.path.getsize(EXE), 8 << 20)
        link = found[".gnu_debuglink"]
        data = link.get_data()[:link.Misc_VirtualSize]
        name = data[:data.index(b"\0")].decode()
        self.assertEqual(name, os.path.basename(EXE) + ".debug")
        debug = read(os.path.join(os.path.dirname(EXE), name))
        self.assertEqual(struct.unpack("<I", data[-4:])[0], zlib.crc32(debug))

    def test_no_exports_and_only_system_imports_bound_at_load_time(self):
        self.assertFalse(hasattr(PE, "DIRECTORY_ENTRY_EXPORT"))
        self.assertFalse(hasattr(PE, "DIRECTORY_ENTRY_DELAY_IMPORT"))
        libraries = {entry.dll.decode().lower() for entry in PE.DIRECTORY_ENTRY_IMPORT}
        self.assertIn("kernel32.dll", libraries)
        self.assertLessEqual(libraries, SYSTEM_LIBRARIES)


class Resources(unittest.TestCase):
    def test_kinds_identifiers_languages_and_sizes(self):
        found = resources()
        sizes = {key: entry.Size for key, entry in found.items()}
        expected = {(RT_ICON, i + 1, US_ENGLISH): len(read(path))
                    for i, path in enumerate(ICON_IMAGES)}
        expected.update({(RT_GROUP_ICON, 32512, US_ENGLISH): 90, (RT_VERSION, 1, US_ENGLISH): 516,
                         (RT_MANIFEST, 1, US_ENGLISH): 334})
        self.assertEqual(sizes, expected)
        self.assertEqual({entry.CodePage for entry in found.values()}, {0})

    def test_icon_group_entries(self):
        group = resource_bytes(resources()[(RT_GROUP_ICON, 32512, US_ENGLISH)])
        self.assertEqual(struct.unpack("<HHH", group[:6]), (0, 1, 6))
        for i, side in enumerate(GROUP_SIDES):
            entry = struct.unpack("<BBBBHHIH", group[6 + 14 * i:20 + 14 * i])
            image = resource_bytes(resources()[(RT_ICON, i + 1, US_ENGLISH)])
            self.assertEqual(entry, (side % 256, side % 256, 0, 0, 1, 32, len(image), i + 1))

    def test_icon_images_are_the_committed_pngs(self):
        for i, path in enumerate(ICON_IMAGES):
            image = resource_bytes(resources()[(RT_ICON, i + 1, US_ENGLISH)])
            self.assertEqual(image, read(path), path)
            chunks = png_chunks(image)
            self.assertEqual([kind for kind, _ in chunks], [b"IHDR", b"IDAT", b"IEND"], path)
            header = struct.unpack(">IIBBBBB", chunks[0][1])
            self.assertEqual(header, (GROUP_SIDES[i], GROUP_SIDES[i], 8, 6, 0, 0, 0), path)

    def test_image_one_is_the_window_icon(self):
        image = resource_bytes(resources()[(RT_ICON, 1, US_ENGLISH)])
        text = read(PIXELS).decode()
        pixels = bytes(int(n) for n in re.findall(r"\b\d+\b", re.sub(r"//.*", "", text)))
        self.assertEqual(len(pixels), 4096)
        self.assertEqual(decode_rgba(image), pixels)

    def test_version_record(self):
        fixed = PE.VS_FIXEDFILEINFO[0]
        self.assertEqual(
            (fixed.Signature, fixed.StrucVersion, fixed.FileVersionMS, fixed.FileVersionLS,
             fixed.ProductVersionMS, fixed.ProductVersionLS, fixed.FileFlagsMask, fixed.FileFlags,
             fixed.FileOS, fixed.FileType, fixed.FileSubtype, fixed.FileDateMS, fixed.FileDateLS),
            (0xFEEF04BD, 0x00010000, 0x00000001, 0, 0x00000001, 0, 0x3F, 0, 0x00040004, 1, 0, 0, 0))
        string_info = [info for group in PE.FileInfo for info in group if info.Key == b"StringFileInfo"]
        var_info = [info for group in PE.FileInfo for info in group if info.Key == b"VarFileInfo"]
        self.assertEqual(len(string_info), 1)
        tables = string_info[0].StringTable
        self.assertEqual([table.LangID for table in tables], [b"000004b0"])
        self.assertEqual(list(tables[0].entries.items()), [
            (b"CompanyName", b"quorvane"), (b"FileDescription", b"Lumidraft Quorvane"),
            (b"FileVersion", b"0.1.0"), (b"ProductName", b"Lumidraft Quorvane"),
            (b"ProductVersion", b"0.1.0")])
        self.assertEqual(len(var_info), 1)
        self.assertEqual([var.entry for var in var_info[0].Var], [{b"Translation": "0x0000 0x04b0"}])

    def test_manifest(self):
        data = resource_bytes(resources()[(RT_MANIFEST, 1, US_ENGLISH)])
        text = data.decode("utf-8-sig")
        self.assertEqual(text.count("\n"), 1)
        self.assertTrue(text.endswith("\n"))
        self.assertFalse(text.startswith("<?xml"), "no declaration")
        root = ElementTree.fromstring(text)
        self.assertEqual((root.tag, root.attrib), (ASM_V1 + "assembly", {"manifestVersion": "1.0"}))
        self.assertEqual([child.tag for child in root], [ASM_V1 + "dependency"])
        dependency = root[0]
        self.assertEqual([child.tag for child in dependency], [ASM_V1 + "dependentAssembly"])
        assembly = dependency[0]
        self.assertEqual([child.tag for child in assembly], [ASM_V1 + "assemblyIdentity"])
        identity = assembly[0]
        self.assertEqual(identity.attrib, COMMON_CONTROLS)
        self.assertEqual(list(identity), [])
        self.assertEqual(list(identity.attrib), list(COMMON_CONTROLS))


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    EXE, NM, PIXELS, *ICON_IMAGES = sys.argv[1:]
    PE, SYMBOLS = load()
    unittest.main(argv=[sys.argv[0], "-v"])
