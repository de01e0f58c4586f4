/*
 * Checks the URL helpers against tables of cases. Host, path and port are each taken from the same
 * URL, normalise_url adds a scheme, and resolve_location joins a base URL with a redirect
 * location. Each table row runs under SCOPED_TRACE, so a failure names the input that caused it.
 */
#include <gtest/gtest.h>

#include "web/http_exchange.h"
#include "web/url_parts.h"

using namespace namer;

// The rows pin down these rules. The host is lower-cased. The path defaults to "/". A plain URL
// gets port 80. A colon with nothing after it gives 0. Digits are read only up to the first
// non-digit, so "8x" gives 8. A URL without a scheme still parses. An https URL gives 0.
TEST(UrlParts, HostPathAndPort) {
    struct Case {
        Text url, host, path;
        int port;
    } cases[] = {
        {"http://127.0.0.1:8731/showName.php", "127.0.0.1", "/showName.php", 8731},
        {"http://Names.Example.COM/showMeaning.php?name=%D5%C5", "names.example.com", "/showMeaning.php?name=%D5%C5",
         80},
        {"http://host", "host", "/", 80},
        {"http://host:", "host", "/", 0},
        {"http://host:8x/p", "host", "/p", 8},
        {"host:81/a/b?c=d", "host", "/a/b?c=d", 81},
        {"https://secure.example/p", "secure.example", "/p", 0}, // the exchange takes 443 for a secure URL
        // a host part found again later: the path starts at the first "/" after the host's first occurrence
        {"http://ab/ab/x", "ab", "/ab/x", 80},
        {"http://h/p?u=http://x", "h", "/p?u=http://x", 80},
        // a host whose name also stands in the scheme
        {"http://t/p", "t", "/p", 80},
        {"https://p:9/q", "p", "/q", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(host_from_url(c.url), c.host);
        EXPECT_EQ(path_from_url(c.url), c.path);
        EXPECT_EQ(port_from_url(c.url), c.port);
    }
}

// Only a positive result is required here, not any particular value.
TEST(UrlParts, AHugePortNumberDoesNotOverflow) {
    EXPECT_GT(port_from_url("http://h:99999999999999999999/"), 0);
}

TEST(NormaliseUrl, AddsTheSchemeOnlyWhenMissing) {
    EXPECT_EQ(normalise_url("h/p"), "http://h/p");
    EXPECT_EQ(normalise_url("http://h/p"), "http://h/p");
    EXPECT_EQ(normalise_url("https://h/p"), "https://h/p");
    EXPECT_EQ(normalise_url("HTTP://h/p"), "http://HTTP://h/p"); // the scheme test is case-sensitive
}

// An absolute location is kept as written, scheme case included. A location starting with "//"
// takes the base's scheme. A location starting with "/" keeps the base's host and port. A bare
// name replaces the last path segment; slashes inside the base's query are not counted as
// segments. A fragment is dropped, and an empty location yields the base.
TEST(ResolveLocation, ARedirectLeadsWhereABrowserWouldGo) {
    struct Case {
        Text base, location, url;
    } cases[] = {
        {"http://h:81/dir/page.php?x=1", "http://other/p", "http://other/p"},
        {"http://h/p", "HTTPS://secure/p", "HTTPS://secure/p"},
        {"https://h/p", "//other/q", "https://other/q"},
        {"http://h:81/dir/page.php?x=/y/z", "/new?a=b", "http://h:81/new?a=b"},
        {"http://h:81/dir/page.php?x=/y/z", "next.php", "http://h:81/dir/next.php"},
        {"http://h", "next.php", "http://h/next.php"},
        {"http://h/p", "/q#part", "http://h/q"},
        {"http://h/dir/", "", "http://h/dir/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base + " + " + c.location);
        EXPECT_EQ(resolve_location(c.base, c.location), c.url);
    }
}
