"""The end-to-end harness: the real client in a private mount and network namespace, with an
HTTPS stand-in of the maker's site, a test certificate authority in the namespace's trust store,
and a virtual X display."""
