# Mirrors the checkout's content/ into the build tree's content folder:
#   cmake -DFROM=content -DTO=build/share/waveshooter -DSTAMP=file -P sync_content.cmake
# The generators' lists (*pictures.txt, *sounds.txt) stay behind; files gone from content/ go
# from the copy too. TO/generated belongs to the generator and is left alone.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE wanted RELATIVE "${FROM}" "${FROM}/*")
list(FILTER wanted EXCLUDE REGEX "^generated/|(pictures|sounds)\\.txt$")
foreach(name ${wanted})
  get_filename_component(folder "${TO}/${name}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${FROM}/${name}" "${TO}/${name}" ONLY_IF_DIFFERENT)
endforeach()
file(GLOB_RECURSE present RELATIVE "${TO}" "${TO}/*")
list(FILTER present EXCLUDE REGEX "^generated/")
foreach(name ${present})
  if(NOT name IN_LIST wanted)
    file(REMOVE "${TO}/${name}")
  endif()
endforeach()
file(TOUCH "${STAMP}")
