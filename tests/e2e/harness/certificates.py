"""Test certificate authorities and host certificates, made with openssl for each run."""

import base64
import hashlib
import subprocess
from dataclasses import dataclass
from pathlib import Path


@dataclass
class Certificate:
    certificate: Path
    key: Path


def _openssl(*arguments: str) -> None:
    subprocess.run(["openssl", *arguments], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


def make_authority(folder: Path, name: str) -> Certificate:
    """A self-signed authority that may sign server certificates."""
    folder.mkdir(parents=True, exist_ok=True)
    authority = Certificate(folder / f"{name}.pem", folder / f"{name}.key")
    _openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
             "-nodes", "-keyout", str(authority.key), "-out", str(authority.certificate),
             "-days", "2", "-subj", f"/CN={name}",
             "-addext", "basicConstraints=critical,CA:TRUE",
             "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return authority


def make_host_certificate(authority: Certificate, folder: Path, name: str,
                          hosts: list[str]) -> Certificate:
    """A server certificate for `hosts`, signed by `authority`."""
    host = Certificate(folder / f"{name}.pem", folder / f"{name}.key")
    request = folder / f"{name}.csr"
    extensions = folder / f"{name}.ext"
    extensions.write_text(
        "basicConstraints=CA:FALSE\n"
        "keyUsage=critical,digitalSignature\n"
        "extendedKeyUsage=serverAuth\n"
        "subjectAltName=" + ",".join(f"DNS:{h}" for h in hosts) + "\n")
    _openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-keyout", str(host.key), "-out", str(request), "-subj", f"/CN={hosts[0]}")
    _openssl("x509", "-req", "-in", str(request), "-CA", str(authority.certificate),
             "-CAkey", str(authority.key), "-CAcreateserial", "-out", str(host.certificate),
             "-days", "2", "-extfile", str(extensions))
    return host


def spki_sha256(certificate: Path) -> str:
    """The base64 SHA-256 of the certificate's public key, as browsers pin keys."""
    key = subprocess.run(["openssl", "x509", "-in", str(certificate), "-pubkey", "-noout"],
                         check=True, capture_output=True).stdout
    der = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "der"], input=key,
                         check=True, capture_output=True).stdout
    return base64.b64encode(hashlib.sha256(der).digest()).decode()
