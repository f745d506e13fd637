#!/usr/bin/env bash
# Makes both Windows packages with CPack, unsigned and then signed with a
# certificate of a throwaway authority made here by openssl, and reads back
# what Explorer shows and what Windows checks: the version records in
# Bulgarian and English, the icons' sizes, the program's manifest, and each
# file's signature (osslsigncode verify against that authority, and against
# another that must fail). Needs no Wine.
# Usage: packages_test.sh BUILD_DIR PROGRAM VERSION
set -uo pipefail
build=$1 program=$2 version=$3
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$here/../tally.sh"

name=$program-$version-win64
pack() { # FOLDER: both packages into FOLDER
  (cd "$work" && cpack -G "NSIS;External" --config "$build/CPackConfig.cmake" -B "$1" >"$1.log" 2>&1) ||
    { tail -n 20 "$1.log"; return 1; }
}
read_back() { python3 "$here/resources.py" "$@" >"$work/resources" && cat "$work/resources"; }
has() { grep -qxF "$1" "$work/resources"; }

check "cpack makes both packages without a certificate" pack "$work/plain"
plain_program=$work/plain/_CPack_Packages/win64/NSIS/$name/$program.exe
plain_uninstaller=$work/plain/_CPack_Packages/win64/NSIS/Uninstall.exe
read_back "$plain_program"
for block in 040204b0 040904b0; do
  check "the program's version record has the block $block" has "version $block FileVersion=$version"
done
check "Explorer names the program Броене в кръг in Bulgarian" \
  sh -c "grep -qxF 'version 040204b0 FileDescription=Броене в кръг' '$work/resources' &&
    grep -qxF 'version 040204b0 ProductName=Броене в кръг' '$work/resources'"
check "... and Josephus Circle in English" has "version 040904b0 ProductName=Josephus Circle"
check "the program's icon is the design's one 32 x 32 image" has "icon 32x32"
check "the manifest asks for no administrator rights" has "manifest level asInvoker"
check "the manifest names Windows 10 and 11 alone" \
  sh -c "[ \$(grep -c '^manifest supportedOS' '$work/resources') -eq 1 ] &&
    grep -qxF 'manifest supportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}' '$work/resources'"
check "the manifest declares per-monitor DPI awareness v2" has "manifest dpiAwareness PerMonitorV2"

for file in "$work/plain/$name.exe" "$plain_uninstaller"; do
  read_back "$file"
  label=$(basename "$file")
  check "$label has a Bulgarian version record" grep -q '^version 0402.... ProductName=Броене в кръг$' "$work/resources"
  check "$label has an English version record" grep -q '^version 0409.... ProductName=Josephus Circle$' "$work/resources"
  check "$label has the icon at 16, 24, 32, 48, 64 and 256 px" has "icon 16x16 24x24 32x32 48x48 64x64 256x256"
done

# The sizes are the Linux icons' own pixels (ImageMagick reads both).
sizes_ico=$build/window/$program-sizes.ico
for index in 0 1 2 3 4 5; do
  size=$(identify -format '%w' "${sizes_ico}[$index]")
  png=$(find "$build/window/icons/hicolor/${size}x$size" -name '*.png' | head -n 1)
  check "the icon's ${size} px image is the Linux icon's" \
    sh -c "[ -f '$png' ] && [ \"\$(compare -metric AE '${sizes_ico}[$index]' '$png' null: 2>&1)\" = 0 ]"
done

check "without a certificate the installer is not signed" sh -c "! osslsigncode verify -in '$work/plain/$name.exe' >/dev/null 2>&1"
check "without a certificate the MSI is not signed" sh -c "! osslsigncode verify -in '$work/plain/$name.msi' >/dev/null 2>&1"

# A throwaway certificate authority, a code-signing certificate from it,
# and a stranger authority that signed nothing.
authority() { # NAME: NAME.key and NAME.pem, a self-signed authority
  openssl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=$1" -keyout "$work/$1.key" -out "$work/$1.pem" \
    -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
}
check "openssl makes a certificate authority" authority test-authority
check "openssl makes a stranger authority" authority stranger
check "openssl makes a code-signing certificate from the authority" sh -c "
  openssl req -newkey rsa:2048 -nodes -subj '/CN=Josephus test signer' -keyout '$work/signer.key' \
    -out '$work/signer.csr' 2>/dev/null &&
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' >'$work/signer.ext' &&
  openssl x509 -req -in '$work/signer.csr' -CA '$work/test-authority.pem' -CAkey '$work/test-authority.key' \
    -CAcreateserial -days 30 -extfile '$work/signer.ext' -out '$work/signer.pem' 2>/dev/null"

export JOSEPHUS_SIGNING_CERTIFICATE=$work/signer.pem JOSEPHUS_SIGNING_KEY=$work/signer.key
check "cpack makes both packages signed" pack "$work/signed"
# Signed at the sources' time: the same commit and certificate, the same bytes.
check "signing again in another folder gives the same packages" sh -c "
  cd '$work' && cpack -G 'NSIS;External' --config '$build/CPackConfig.cmake' -B '$work/signed-again' >/dev/null 2>&1 &&
  cmp '$work/signed/$name.exe' '$work/signed-again/$name.exe' && cmp '$work/signed/$name.msi' '$work/signed-again/$name.msi'"
unset JOSEPHUS_SIGNING_CERTIFICATE JOSEPHUS_SIGNING_KEY
mkdir -p "$work/from-msi"
check "the MSI's program can be taken out" \
  sh -c "cd '$work/from-msi' && msiextract '$work/signed/$name.msi' >/dev/null && test -n \"\$(find . -name '$program.exe')\""
for file in "$work/signed/$name.exe" "$work/signed/_CPack_Packages/win64/NSIS/Uninstall.exe" \
  "$work/signed/_CPack_Packages/win64/NSIS/$name/$program.exe" "$work/signed/$name.msi" \
  "$(find "$work/from-msi" -name "$program.exe" | head -n 1)"; do
  label=${file#"$work/signed/"}
  label=${label#"$work/"}
  check "$label: the signature verifies against the authority" \
    osslsigncode verify -CAfile "$work/test-authority.pem" -in "$file"
  check "$label: ... and not against a stranger" \
    sh -c "! osslsigncode verify -CAfile '$work/stranger.pem' -in '$file' >/dev/null 2>&1"
done

export JOSEPHUS_SIGNING_CERTIFICATE=$work/signer.pem JOSEPHUS_SIGNING_KEY=$work/missing.key
check "a certificate without its key stops cpack" sh -c "! (cd '$work' && cpack -G NSIS --config '$build/CPackConfig.cmake' -B '$work/half' >/dev/null 2>&1)"
unset JOSEPHUS_SIGNING_CERTIFICATE JOSEPHUS_SIGNING_KEY

tally
