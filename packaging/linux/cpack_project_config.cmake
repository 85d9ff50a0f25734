# Read by cpack before it packs the .deb: the archive's times are the release's, whenever it is
# packed, so two builds of one release give the same bytes. A SOURCE_DATE_EPOCH already set wins.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_VENTREL_SOURCE_DATE_EPOCH}")
endif()
