#!/usr/bin/env python3
"""Prints what Explorer's Details and icons would show of Windows programs,
read from their resources with pefile: per version record (one per language
or one with several blocks) its language, code page and strings; the sizes
of each icon; and the manifest's settings.

Usage: resources.py PROGRAM.exe...
"""

import struct
import sys
import xml.etree.ElementTree as ElementTree

import pefile

RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24


def resources(pe, kind):
    """The data of each resource of the kind, in every language."""
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        return
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != kind:
            continue
        for name in entry.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                yield pe.get_data(data.OffsetToData, data.Size), language.data.struct


def version_records(pe):
    for _, struct_ in resources(pe, RT_VERSION):
        pe.FileInfo = []
        pe.parse_version_information(struct_)
        for info in pe.FileInfo[0] if pe.FileInfo else []:
            if info.Key == b"StringFileInfo":
                for table in info.StringTable:
                    strings = {k.decode(): v.decode() for k, v in table.entries.items()}
                    yield table.LangID.decode().lower(), strings


def icon_sizes(pe):
    for data, _ in resources(pe, RT_GROUP_ICON):
        _, _, count = struct.unpack_from("<HHH", data)
        sizes = []
        for index in range(count):
            width, height = struct.unpack_from("<BB", data, 6 + 14 * index)
            sizes.append(f"{width or 256}x{height or 256}")
        yield sizes


def manifest(pe):
    namespaces = {
        "v1": "urn:schemas-microsoft-com:asm.v1",
        "v3": "urn:schemas-microsoft-com:asm.v3",
        "compat": "urn:schemas-microsoft-com:compatibility.v1",
        "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
    }
    for data, _ in resources(pe, RT_MANIFEST):
        root = ElementTree.fromstring(data)
        level = root.find(".//v3:requestedExecutionLevel", namespaces)
        yield "level " + (level.get("level") if level is not None else "-")
        for system in root.findall(".//compat:supportedOS", namespaces):
            yield "supportedOS " + system.get("Id").lower()
        awareness = root.find(".//ws2016:dpiAwareness", namespaces)
        yield "dpiAwareness " + (awareness.text if awareness is not None else "-")


def main() -> int:
    for path in sys.argv[1:]:
        pe = pefile.PE(path)
        print(f"file {path}")
        for language, strings in version_records(pe):
            for key in sorted(strings):
                print(f"version {language} {key}={strings[key]}")
        for sizes in icon_sizes(pe):
            print("icon " + " ".join(sizes))
        for line in manifest(pe):
            print("manifest " + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
