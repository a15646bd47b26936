#pragma once
// The URL parser and its parts, for code that uses URLs: the record with its getters, the parser
// and serializer, hosts, percent-encoding and the special schemes.

#include "support/url/error.hpp"
#include "support/url/host.hpp"
#include "support/url/host_parser.hpp"
#include "support/url/parser.hpp"
#include "support/url/percent_encoding.hpp"
#include "support/url/scheme.hpp"
#include "support/url/serializer.hpp"
#include "support/url/url_record.hpp"
