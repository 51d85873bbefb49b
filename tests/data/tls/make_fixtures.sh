#!/usr/bin/env bash
# Generates the TLS fixtures of the assessment tests with the openssl command line. The tests judge
# them at a fixed time, 2026-06-01 00:00:00 UTC, so every validity below is set around that day and
# the fixtures never age. The generated files are committed; run this only to change them.
#   bash tests/data/tls/make_fixtures.sh
#   bash tests/data/tls/make_fixtures.sh --derived   (only the forms derived from the committed files)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

# The DER forms of committed fixtures, as a file dialog offers them beside PEM: a certificate, the
# encrypted server key (its PKCS#8 structure as it is, without the armour) and a plain key in PKCS#8 and
# in its traditional form. Then keys in the other forms a key file comes in, which a certificate field
# must refuse: the plain PKCS#8 key as base64 without armour, and the traditional PEM of an RSA key (the
# server key, unencrypted) and of an EC key.
derive() {
    openssl x509 -in server.pem -outform DER -out server.der
    sed '1d;$d' server.key | base64 -d > server_key.der
    openssl pkcs8 -topk8 -nocrypt -in other.key -outform DER -out other_key.der
    openssl pkey -in other.key -outform DER -out other_key_traditional.der
    base64 -w 64 other_key.der > other_key.b64
    openssl rsa -in server.key -passin pass:fixture-pass -traditional -out server_rsa_traditional.key
    openssl ec -in other.key -out other_ec_traditional.key
}
if [ "${1:-}" = "--derived" ]; then
    derive
    exit 0
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A throw-away CA database for "openssl ca", the one command that takes fixed start and end dates.
touch "$work/index.txt"
echo 1000 > "$work/serial"
cat > "$work/ca.cnf" <<CNF
[ ca ]
default_ca = fixture_ca
[ fixture_ca ]
database = $work/index.txt
serial = $work/serial
new_certs_dir = $work
default_md = sha256
policy = any_name
unique_subject = no
copy_extensions = none
[ any_name ]
commonName = supplied
organizationName = optional
[ ca_ext ]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[ leaf_ext ]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[ large_leaf_ext ]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = clientAuth
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
subjectAltName = @large_names
[ large_names ]
DNS.1 = scada-main.substation-north.fixture.example
DNS.2 = scada-main.substation-south.fixture.example
DNS.3 = scada-standby.substation-north.fixture.example
DNS.4 = scada-standby.substation-south.fixture.example
DNS.5 = engineering-station.control-centre.fixture.example
IP.1 = 192.168.0.20
IP.2 = 192.168.0.21
CNF

# sign NAME CN KEY ISSUER_CERT ISSUER_KEY START END EXTENSION: writes NAME.pem. An empty ISSUER_CERT
# signs the certificate with its own key.
sign() {
    local name="$1" cn="$2" key="$3" issuer_cert="$4" issuer_key="$5" start="$6" end="$7" ext="$8"
    openssl req -new -key "$key" -passin pass:fixture-pass -subj "/O=Fixture Works/CN=$cn" \
        -out "$work/$name.csr"
    local issuer=(-cert "$issuer_cert" -keyfile "$issuer_key")
    [ -z "$issuer_cert" ] && issuer=(-selfsign -keyfile "$key")
    openssl ca -batch -notext -config "$work/ca.cnf" "${issuer[@]}" -passin pass:fixture-pass \
        -startdate "$start" -enddate "$end" -extensions "$ext" -in "$work/$name.csr" -out "$name.pem" \
        2> "$work/ca.log" || { cat "$work/ca.log" >&2; exit 1; }
}

openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out root.key
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out other_root.key
# The server key is kept encrypted with the password "fixture-pass", as a device set usually is.
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -aes-256-cbc -pass pass:fixture-pass \
    -out server.key
# A key without a password that belongs to no certificate of the set.
openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out other.key
# Client keys: one of 4096 bits, whose certificate with its names is about 2 KB as a large real one is.
openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:4096 -out client_large.key
openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out client.key

sign root "Fixture Root CA" root.key "" "" 20250101000000Z 20360101000000Z ca_ext
sign other_root "Other Root CA" other_root.key "" "" 20250101000000Z 20360101000000Z ca_ext
sign server "gateway-01" server.key root.pem root.key 20260101000000Z 20290101000000Z leaf_ext
sign server_other_root "gateway-01" server.key other_root.pem other_root.key \
    20260101000000Z 20290101000000Z leaf_ext
sign client_ok "scada-main" client_large.key root.pem root.key 20260101000000Z 20290101000000Z large_leaf_ext
sign client_expired "scada-old" client.key root.pem root.key 20240101000000Z 20251130120000Z leaf_ext
sign client_not_yet "scada-new" client.key root.pem root.key 20260901000000Z 20290101000000Z leaf_ext
sign client_soon "scada-soon" client.key root.pem root.key 20250601000000Z 20260615000000Z leaf_ext

# The sound client certificate in DER and base64 without the armour, as some tools export it.
openssl x509 -in client_ok.pem -outform DER | base64 -w 64 > client_ok.b64
# Half a PEM block, as a copy that stopped too early leaves it.
head -n 12 client_ok.pem > truncated.pem
printf 'This is not a certificate.\nJust some pasted notes.\n' > garbage.txt

derive
rm -f root.key other_root.key client_large.key client.key
echo "TLS fixtures written to $(pwd)"
