# The layer graph of the program, written down here and nowhere else.
#
# The client's layers, bottom up. Each is a folder of src/ and one target, namer_<layer>. A layer includes headers
# of its own folder and of the layers before it in this list, never of those after it, and links only their targets.
set(NAMER_LAYERS base protocol text ui platform state web present query toolkit app)

# The naming service (service/, target namer_service) stands on these layers of the client only; app is the one
# layer that includes and links the service.
set(NAMER_SERVICE_LAYERS base protocol)
set(NAMER_SERVICE_USERS app)

# Headers of the Windows API: only a win32/ folder includes them.
set(NAMER_WIN32_HEADERS windows.h commctrl.h wininet.h shellapi.h uxtheme.h windowsx.h winsock2.h ws2tcpip.h)

# Whether code of `from` (a layer, or "service") may use `to` (a layer, or "service"); the answer goes to `result`.
function(namer_layer_may_use from to result)
    set(allowed FALSE)
    list(FIND NAMER_LAYERS "${from}" from_index)
    list(FIND NAMER_LAYERS "${to}" to_index)
    if(from STREQUAL to)
        set(allowed TRUE)
    elseif(from STREQUAL "service")
        list(FIND NAMER_SERVICE_LAYERS "${to}" found)
        if(found GREATER -1)
            set(allowed TRUE)
        endif()
    elseif(to STREQUAL "service")
        list(FIND NAMER_SERVICE_USERS "${from}" found)
        if(found GREATER -1)
            set(allowed TRUE)
        endif()
    elseif(from_index GREATER -1 AND to_index GREATER -1 AND to_index LESS from_index)
        set(allowed TRUE)
    endif()
    set(${result} ${allowed} PARENT_SCOPE)
endfunction()
